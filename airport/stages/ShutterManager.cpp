/*
 * Takes VIP passengers into a standing area and hands them on to open shuttle stops.
 * RegisterPassenger sends a passenger to a free slot and records it in
 * _vipPassengersAvailabilityDict with false; the boarding routine started in Awake picks the
 * earliest eligible false entry for a stop and sets it true. SetPassengerAvailability can set it
 * back to false, and RemovePassenger ends the entry. With no slot free, the passenger returns to
 * the pool and a second routine polls until generation can continue. Both routines run under keys
 * made in Awake, by which Dispose stops them.
 */
#include "airport/stages/ShutterManager.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/StandingAreaManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"

namespace airport {

namespace {
constexpr double kStandingPollSeconds = 1.0;
}  // namespace

void ShutterManager::Awake() {
  // Inactive stops are listed too, so one switched on later needs no new search. The handles read
  // null once their stop is destroyed.
  for (ShuttleController* stop : GetGameObject().GetComponentsInChildren<ShuttleController>(true))
    _shuttleControllers.emplace_back(stop);
  for (BuildingControllerBase* building : GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true))
    _buildingControllers.emplace_back(building);
  if (_shuttleControllers.empty()) GetWorld().GetLog().Error("Shutter controller not found!");
  // The unique suffix keeps the routines of two managers apart, as they are looked up and stopped
  // by key. The key must be set before the routine starts under it.
  _checkAvailablePlaceInShutterRoutineKey = "_checkAvailablePlaceInShutterRoutineKey" + GetWorld().NewGuid();
  checkAvailablePlaceInStandingAreaRoutineKey = "checkAvailablePlaceInStandingAreaRoutineKey" + GetWorld().NewGuid();
  CoroutineController::StartCoroutine(CheckAvailablePlaceInShutterRoutine(this),
                                      _checkAvailablePlaceInShutterRoutineKey);
}

void ShutterManager::OnEnable() {
  // The callback captures a handle instead of this, so a call that comes after the manager is
  // destroyed finds null and does nothing.
  engine::Handle<ShutterManager> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (ShutterManager* m = self.Get()) m->Dispose();
  });
}

void ShutterManager::OnDisable() { _levelDisposed.Disconnect(); }

// The keys are empty until Awake has run, and the standing area poll may never have been started;
// both cases are skipped.
void ShutterManager::Dispose() {
  for (const std::string* key :
       {&_checkAvailablePlaceInShutterRoutineKey, &checkAvailablePlaceInStandingAreaRoutineKey})
    if (!key->empty() && CoroutineController::IsCoroutineRunning(*key)) CoroutineController::StopCoroutine(*key);
}

void ShutterManager::RegisterPassenger(PassengerController& passenger) {
  StandingAreaManager* standing = _standingAreaManager.Get();
  StandingArea* area = nullptr;
  std::optional<IndexVector3Pair> slot;
  if (standing != nullptr) slot = standing->GetFirstAvailablePlaceInAreas(area);
  if (slot && area != nullptr) {
    // A passenger registered again keeps its one entry, with its place in the order and its
    // current flag.
    const bool held = std::any_of(_vipPassengersAvailabilityDict.begin(), _vipPassengersAvailabilityDict.end(),
                                  [&passenger](const auto& e) { return e.first.Get() == &passenger; });
    if (!held) _vipPassengersAvailabilityDict.emplace_back(&passenger, false);
    if (auto* movement = passenger.GetPassengerMovementController()) movement->MoveToPoint(slot->vectorDatum);
    passenger.SetProcessStatus(ProcessStatus::InStandingArea, area, slot);
    return;
  }
  passenger.ResetPassenger();
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&passenger.GetGameObject());
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->PauseVIPGeneration();
  // Stopping the old poll first leaves one poll per manager, however many passengers are turned
  // away. A refusal 0.4 seconds into a wait drops that wait and checks again from the start.
  if (CoroutineController::IsCoroutineRunning(checkAvailablePlaceInStandingAreaRoutineKey))
    CoroutineController::StopCoroutine(checkAvailablePlaceInStandingAreaRoutineKey);
  CoroutineController::StartCoroutine(CheckAvailablePlaceInStandingAreaRoutine(this),
                                      checkAvailablePlaceInStandingAreaRoutineKey);
}

engine::Routine ShutterManager::CheckAvailablePlaceInStandingAreaRoutine(engine::Handle<ShutterManager> self) {
  while (true) {
    // The handle is resolved anew after each wait, because the manager can be destroyed while the
    // routine is suspended.
    ShutterManager* m = self.Get();
    if (m == nullptr) co_return;
    const StandingAreaManager* standing = m->_standingAreaManager.Get();
    if (standing != nullptr && standing->IsThereAvailablePlaceInAnyArea()) {
      // The poll ends with the first free slot it sees; the next refusal in RegisterPassenger
      // starts another.
      if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->ContinueVIPGeneration();
      co_return;
    }
    co_yield engine::WaitForSeconds(kStandingPollSeconds);
  }
}

// The door is not tested here: the list is kept for several frames and a door may open meanwhile,
// so GiveOnePassengerEach tests it on each pass.
std::vector<ShuttleController*> ShutterManager::OpenStops() const {
  std::vector<ShuttleController*> stops;
  for (const auto& h : _shuttleControllers)
    if (ShuttleController* stop = h.Get();
        stop != nullptr && stop->IsActivated && !stop->IsBusy && !stop->IsReadyForLanding())
      stops.push_back(stop);
  return stops;
}

void ShutterManager::GiveOnePassengerEach(std::vector<ShuttleController*>& stops) {
  // Stops with the player come first and keep their order otherwise: a, b, c, d with the player at
  // b and d becomes b, d, a, c. This decides who is served when fewer passengers than stops are
  // waiting.
  std::stable_partition(stops.begin(), stops.end(),
                        [](const ShuttleController* s) { return s->IsPlayerAcceptPassenger; });
  for (ShuttleController* stop : stops) {
    const ShuttleBehaviour* vehicle = stop->GetShuttleBehaviour();
    // Tested again because the list may be several passes old and a stop can have filled up or
    // become busy since.
    if (stop->IsBusy || stop->IsReadyForLanding() || vehicle == nullptr || !vehicle->IsDoorOpened()) continue;
    // Takes the earliest registered passenger that is unassigned and still in the standing area.
    // With A given away and B and C waiting, the first stop gets B and the next gets C.
    auto candidate =
        std::find_if(_vipPassengersAvailabilityDict.begin(), _vipPassengersAvailabilityDict.end(), [](const auto& e) {
          const PassengerController* p = e.first.Get();
          return !e.second && p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InStandingArea &&
                 p->IsVIPPassengerAvailable();
        });
    if (candidate == _vipPassengersAvailabilityDict.end() || stop->IsReadyForLanding()) continue;
    PassengerController* passenger = candidate->first.Get();
    if (!passenger->IsVIPPassengerAvailable()) continue;
    stop->RegisterPassengerToQueue(passenger);
    // Without this flag the next stop in the same pass could pick the same passenger.
    candidate->second = true;
  }
}

engine::Routine ShutterManager::CheckAvailablePlaceInShutterRoutine(engine::Handle<ShutterManager> self) {
  ShutterManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<ShuttleController*> stops = m->OpenStops();
  int passes = 0;
  while (true) {
    m = self.Get();
    if (m == nullptr || !m->_shouldCheckAvailablePlaceInShuttleRoutineContinue) co_return;
    // The list is rebuilt every few frames; a stop destroyed meanwhile drops out of it at once.
    std::erase_if(stops, [m](const ShuttleController* s) {
      return std::none_of(m->_shuttleControllers.begin(), m->_shuttleControllers.end(),
                          [s](const engine::Handle<ShuttleController>& h) { return h.Get() == s; });
    });
    m->GiveOnePassengerEach(stops);
    // The list serves five passes: the counter reaches 5 after the fifth, the stops are collected
    // again and it returns to 0. A newly opened stop therefore waits a few frames at most to be
    // listed.
    if (++passes >= StopListPasses) {
      stops = m->OpenStops();
      passes = 0;
    }
    // Gives control back once per pass; without it the loop would never let the frame finish.
    co_yield engine::EndOfFrame();
  }
}

void ShutterManager::SetPassengerAvailability(const PassengerController& passenger, bool assigned) {
  for (auto& e : _vipPassengersAvailabilityDict)
    if (e.first.Get() == &passenger) e.second = assigned;
}

void ShutterManager::RemovePassenger(const PassengerController& passenger) {
  std::erase_if(_vipPassengersAvailabilityDict, [&passenger](const auto& e) { return e.first.Get() == &passenger; });
}

// Looks at IsBusy alone, so it may return a stop that OpenStops leaves out. The empty case returns
// before the draw, which needs at least one element to index.
ShuttleController* ShutterManager::GetRandomAvailableShuttle() {
  std::vector<ShuttleController*> free;
  for (const auto& h : _shuttleControllers)
    if (ShuttleController* stop = h.Get(); stop != nullptr && !stop->IsBusy) free.push_back(stop);
  if (free.empty()) return nullptr;
  return free[static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(free.size())))];
}

bool ShutterManager::IsThereAvailableShutter() const {
  return std::any_of(_shuttleControllers.begin(), _shuttleControllers.end(),
                     [](const engine::Handle<ShuttleController>& h) {
                       const ShuttleController* stop = h.Get();
                       return stop != nullptr && !stop->IsBusy;
                     });
}

void ShutterManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_standingAreaManager", _standingAreaManager);
}

}  // namespace airport
