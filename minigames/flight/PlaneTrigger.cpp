#include "minigames/flight/PlaneTrigger.h"

#include <cmath>
#include <string>

#include "airport/game/LevelBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "minigames/flight/DropOffPointManager.h"

namespace airport {
namespace {

// One passenger every 0.2 s, two ticket gains each; the next target right after the last one jumps.
engine::Routine DropPassengers(int count) {
  for (int i = 0; i < count; ++i) {
    co_yield engine::WaitForSeconds(PlaneTrigger::DropInterval);
    if (CollectibleManager* collect = CollectibleManager::Instance()) {
      collect->OnTicketCollectedWithPlane();
      collect->OnTicketCollectedWithPlane();
    }
  }
  if (DropOffPointManager* m = DropOffPointManager::Instance()) m->UpdateActiveTarget();
}

}  // namespace

void PlaneTrigger::OnEnable() {
  const LevelBehaviour* level = LevelBehaviour::Instance();
  const DropOffPointManager* manager = DropOffPointManager::Instance();
  const int q = level != nullptr ? level->PlanePassengerQuota() : 0;
  const int n = manager != nullptr ? manager->GetPointCount() : 0;
  // Rounded half to even, in single precision: 4.5 gives 4, 5.5 gives 6.
  _dropOffCount = n > 0 ? static_cast<int>(std::nearbyint(static_cast<float>(q) / static_cast<float>(n))) : q;
}

void PlaneTrigger::DropOffPassenger() {
  GetWorld().GetLog().Info("Dropping off passenger");
  LevelBehaviour* level = LevelBehaviour::Instance();
  DropOffPointManager* manager = DropOffPointManager::Instance();
  if (level == nullptr || manager == nullptr) return;
  const int q = level->PlanePassengerQuota();
  int k = 0;
  if (manager->GetPointCount() == 1) {
    k = q;
    _dropOffCount = q;
    _dropOffModifier = 0;
  } else {
    k = _dropOffCount + _dropOffModifier;
  }
  level->SetPlanePaseengerQuota(q - k);
  GetWorld().GetLog().Info("PassengersLeft = " + std::to_string(level->PlanePassengerQuota()));
  _dropOffModifier = _dropOffCount - k;
  _lastDropped = k;
  StartCoroutine(DropPassengers(k));
}

}  // namespace airport
