/*
 * Gives a box model its donut look shortly after it is enabled, by swapping one shared material on
 * its renderer. OnEnable schedules ReadZone, which looks up the airport and changes the material
 * if the box is a donut box.
 */
#include "economy/restaurants/BoxModelBehaviour.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/routines/ActionExtensions.h"
#include "playerdata/PlayerData.h"

namespace airport {

void BoxModelBehaviour::OnEnable() {
  engine::Handle<BoxModelBehaviour> self = this;
  // Each enable schedules its own read. Disabling the box does not cancel it; the handle covers a
  // box destroyed during the delay.
  ActionExtensions::DoAfterGivenTime(
      [self] {
        if (BoxModelBehaviour* s = self.Get()) s->ReadZone();
      },
      kZoneReadDelay);
}

void BoxModelBehaviour::ReadZone() {
  _lastZoneIndex = PlayerData::Instance().LastOccupiedAirport();
  // The flag is set here and not cleared, and content can preset it, so a box may be a donut box
  // in another airport too.
  if (_lastZoneIndex == kDonutAirport) _isDonut = true;
  if (!_isDonut) return;
  engine::Renderer* renderer = GetGameObject().GetComponent<engine::Renderer>();
  // Slot 2 is the third entry, so a count of 2 is already too few.
  if (renderer == nullptr || renderer->MaterialCount() <= kDonutSlot) {
    GetWorld().GetLog().Warning("BoxModelBehaviour: no material slot " + std::to_string(kDonutSlot) +
                                " for the donut material on " + GetGameObject().Name());
    return;
  }
  // The list is taken whole, changed in one slot and handed back, so the other slots keep their
  // materials.
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
  materials[kDonutSlot] = engine::RenderSystem::Of(GetWorld()).SharedMaterial(_donutMat);
  renderer->SetSharedMaterials(std::move(materials));
}

void BoxModelBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_donutMat", _donutMat);
  engine::Field(v, "_isDonut", _isDonut);
}

}  // namespace airport
