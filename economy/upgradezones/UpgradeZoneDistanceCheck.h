// The distance check shared by the upgrade zones: the zone opens again once the player is far away.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "ui/navigation/Nav.h"

namespace airport {

/// Each frame from the next one on, measures the zone's last entering or leaving object
/// (`OtherTransform()`) against the zone; once one frame has seen it `_panelClosedDistance` or
/// farther away, in the following frame the zone is openable again and the popup `popup` is
/// closed. Ends when the zone is gone. Zone: a component with `OtherTransform()`, `_isOpenable`
/// and `_panelClosedDistance`.
template <class Zone>
engine::Routine UpgradeZoneDistanceCheck(engine::Handle<Zone> self, const char* popup) {
  bool farEnough = false;
  while (true) {
    co_yield engine::NextFrame();
    Zone* zone = self.Get();
    if (zone == nullptr) co_return;
    if (farEnough) {
      zone->_isOpenable = true;
      if (PopupManager* popups = Nav::Popup()) popups->Close(popup);
      co_return;
    }
    const engine::GameObject* player = zone->OtherTransform();
    if (player == nullptr) continue;
    farEnough = engine::Vector3::Distance(player->GetTransform().Position(), zone->GetTransform().Position()) >=
                zone->_panelClosedDistance;
  }
}

}  // namespace airport
