#include "airport/stages/StandingAreaManager.h"

#include "airport/stages/AreaLookup.h"
#include "engine/core/GameObject.h"

namespace airport {

namespace {
// Active at this moment as seen from the manager: the area's object and every object up to the
// manager's own are switched on (while the manager wakes, the hierarchy's flags may still be settling).
bool ActiveBelow(const engine::GameObject& manager, const engine::GameObject& area) {
  for (const engine::Transform* t = &area.GetTransform(); t != nullptr; t = t->Parent()) {
    const engine::GameObject& go = t->GetGameObject();
    if (!go.ActiveSelf()) return false;
    if (&go == &manager) return true;
  }
  return true;
}
}  // namespace

void StandingAreaManager::Awake() {
  _standingAreas.clear();
  const engine::GameObject& self = GetGameObject();
  for (StandingArea* area : self.GetComponentsInChildren<StandingArea>(true))
    if (ActiveBelow(self, area->GetGameObject())) _standingAreas.emplace_back(area);
}

bool StandingAreaManager::IsThereAvailablePlaceInAnyArea() const {
  return detail::FirstAreaWithRoom(_standingAreas) != nullptr;
}

std::optional<IndexVector3Pair> StandingAreaManager::GetFirstAvailablePlaceInAreas(StandingArea*& availableArea) const {
  return detail::FirstPlaceInAreas(_standingAreas, availableArea);
}

std::optional<IndexVector3Pair> StandingAreaManager::GetFirstAvailablePlaceInAreas() const {
  StandingArea* ignored = nullptr;
  return detail::FirstPlaceInAreas(_standingAreas, ignored);
}

bool StandingAreaManager::IsTherePassengerWaitingInAnyWaitingArea() const {
  return detail::AnyAreaWithPassenger(_standingAreas);
}

}  // namespace airport
