/*
 * Collects the waiting areas and buildings below its object once, in Awake, and answers questions
 * about free seats and waiting passengers from the area list. The searches themselves are the
 * shared helpers in detail, which StandingAreaManager uses too.
 */
#include "airport/stages/WaitingAreaManager.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/AreaLookup.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace airport {

void WaitingAreaManager::Awake() {
  // Clearing first keeps a repeated Awake from listing an area twice.
  _waitingSeatAreas.clear();
  // Inactive areas are included, unlike in StandingAreaManager, so an area switched on later is
  // already known.
  for (WaitingArea* area : GetGameObject().GetComponentsInChildren<WaitingArea>(true))
    _waitingSeatAreas.emplace_back(area);
  // An empty list is only logged; Awake carries on and still collects the buildings.
  if (_waitingSeatAreas.empty()) engine::Debug::Log("Waiting Area not found! (" + GetGameObject().Name() + ")");
  _waitingAreasBuildingBases.clear();
  for (BuildingControllerBase* building : GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true))
    _waitingAreasBuildingBases.emplace_back(building);
  if (_waitingAreasBuildingBases.empty())
    engine::Debug::Log("Waiting Area not found! (" + GetGameObject().Name() + ")");
}

bool WaitingAreaManager::IsThereAvailablePlaceInAnyArea() const {
  return detail::FirstAreaWithRoom(_waitingSeatAreas) != nullptr;
}

std::optional<IndexVector3Pair> WaitingAreaManager::GetFirstAvailablePlaceInAreas(WaitingArea*& availableArea) const {
  return detail::FirstPlaceInAreas(_waitingSeatAreas, availableArea);
}

std::optional<IndexVector3Pair> WaitingAreaManager::GetFirstAvailablePlaceInAreas() const {
  // The helper needs somewhere to put the area, which this overload's callers do not ask for.
  WaitingArea* ignored = nullptr;
  return detail::FirstPlaceInAreas(_waitingSeatAreas, ignored);
}

bool WaitingAreaManager::IsTherePassengerWaitingInAnyWaitingArea() const {
  return detail::AnyAreaWithPassenger(_waitingSeatAreas);
}

void WaitingAreaManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_missionStageType", _missionStageType);
}

}  // namespace airport
