/*
 * Picks the points of a flight, shows only those and tracks which object the plane must reach
 * next. `Initialize` builds the active list and sets the first target; each `UpdateActiveTarget`
 * drops the served point and announces the next, or the airport when none is left. The trigger
 * zones compare themselves with that target before they act.
 */
#include "minigames/flight/DropOffPointManager.h"

#include "airport/game/LevelBehaviour.h"
#include "engine/core/World.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/DropOffPointBehaviour.h"

namespace airport {

void DropOffPointManager::ResetStatics() { TargetUpdated.Clear(); }

DropOffPointManager* DropOffPointManager::Current(engine::World& world) {
  if (DropOffPointManager* bound = BoundInstance()) return bound;
  return world.FindObjectOfType<DropOffPointManager>(true);
}

void DropOffPointManager::OnAwake() {
  // A flight shown for the first time has chosen its points already (and hidden the others).
  if (!_pointsCollected) CollectPoints();
  for (const auto& p : _dropOffPoints)
    if (p.Get() != nullptr) p->Initialize();
}

void DropOffPointManager::CollectPoints() {
  _dropOffPoints.clear();
  // Only the points shown now; while this object is being activated its children's flags may lag.
  for (DropOffPointBehaviour* p : GetGameObject().GetComponentsInChildren<DropOffPointBehaviour>(true))
    if (p->GetGameObject().ActiveSelf()) _dropOffPoints.emplace_back(p);
  // Collecting happens once: `Initialize` hides the points it did not choose, so a later pass
  // would miss them.
  _pointsCollected = true;
}

void DropOffPointManager::Initialize(InitializePreset preset, OrderType orderType, int includeCount) {
  const LevelBehaviour* level = LevelBehaviour::Instance();
  const int q = level != nullptr ? level->PlanePassengerQuota() : 0;
  if (!_pointsCollected) CollectPoints();
  // Runs before the list is built and ordered, so that the distance keys are up to date.
  for (const auto& p : _dropOffPoints)
    if (p.Get() != nullptr) p->Initialize();
  AirportOriginBehaviour* airport = _airport.Get();
  engine::GameObject* airportObject = airport != nullptr ? &airport->GetGameObject() : nullptr;
  _activeList = std::make_unique<ActiveDropOffList>(_dropOffPoints, airportObject);
  // One stop per four passengers, rounded down but at least one: a quota of 3 or 7 gives 1, 8
  // gives 2.
  const int n = q < 4 ? 1 : q / 4;
  _activeList->GetNewList(n);
  if (preset == InitializePreset::LowPriority) _activeList->Include(includeCount, PriorityType::Low);
  if (preset == InitializePreset::HighPriority) _activeList->Include(includeCount, PriorityType::High);
  _activeList->OrderUsing(orderType);
  // Points are hidden before the chosen ones are shown, so a point chosen twice in a row is
  // enabled anew and its trigger zone can act again.
  for (const auto& p : _dropOffPoints)
    if (p.Get() != nullptr) p->GetGameObject().SetActive(false);
  _activeList->ToggleAll(true);
  engine::GameObject* first = _activeList->GetFirstTransform();
  // The first target is set without raising `TargetUpdated`; it has to be read from
  // `ActiveTarget`.
  _activeTarget = first != nullptr ? first : airportObject;
}

void DropOffPointManager::UpdateActiveTarget() {
  if (_activeList == nullptr) return;
  _activeList->RemoveFirst();
  if (engine::GameObject* next = _activeList->GetFirstTransform()) {
    // Stored before the event, so listeners that read `ActiveTarget` see the new target.
    _activeTarget = next;
    TargetUpdated.Raise(next, false);
    return;
  }
  AirportOriginBehaviour* airport = _airport.Get();
  engine::GameObject* airportObject = airport != nullptr ? &airport->GetGameObject() : nullptr;
  _activeTarget = airportObject;
  if (airport != nullptr && airport->LandingParticle() != nullptr) airport->LandingParticle()->SetActive(true);
  TargetUpdated.Raise(airportObject, true);
}

int DropOffPointManager::GetPointCount() const {
  return _activeList != nullptr ? static_cast<int>(_activeList->Active().size()) : 0;
}

}  // namespace airport
