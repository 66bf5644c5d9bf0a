/*
 * Carries one stage's passengers from a standing slot, through an optional seat, into a building's
 * queue. A stage's RegisterPassenger calls SetAvailablePoint, which lists the passenger; two
 * endless coroutines started in Start then work on that shared list and tell passengers apart by
 * their process status. Awake has to run before Start, because it makes the keys the coroutines
 * are started and stopped under. The subclasses decide which buildings qualify, who is picked and
 * what happens at registration.
 */
#include "airport/stages/BuildingManager.h"

#include <algorithm>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/game/InGameController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/WaitingAreaManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/StopCoroutineIfRunning.h"
#include "playerdata/PlayerData.h"

namespace airport {

namespace {
constexpr int kPassesPerRebuild = 5;
constexpr double kWaitingRoutineStep = 0.1;
constexpr double kStandingPollStep = 1.0;

}  // namespace

// Copies the configured fields alone. The passenger list, building list, routine keys and level
// subscription start empty in the copy, and its own Awake and OnEnable fill the last three.
BuildingManager::BuildingManager(const BuildingManager& other)
    : engine::Component(other),
      StageOwner(other),
      _stageType(other._stageType),
      _waitingAreaManager(other._waitingAreaManager),
      _standingAreaManager(other._standingAreaManager) {}

void BuildingManager::Awake() {
  engine::World& w = GetWorld();
  // The fresh id in each key keeps managers apart: with a shared key, starting one stage's routine
  // would override another's, and disposing one stage would stop the other's.
  _checkAvailablePlaceInWaitingAreaRoutineKey = "checkAvailablePlaceInWaitingAreaRoutineKey" + w.NewGuid();
  _checkAvailablePlaceInQueueRoutineKey = "checkAvailablePlaceInQueueRoutineKey" + w.NewGuid();
  _checkAvailablePlaceInStandingAreaRoutineKey = "checkAvailablePlaceInStandingAreaRoutineKey" + w.NewGuid();
  // The buildings are collected once, here. FilteredBuildings later picks from this list, so a
  // building that becomes usable in play is found, but one added under this object after Awake is
  // not.
  _stageBuildingControllers.clear();
  for (BuildingControllerBase* b : GetGameObject().GetComponentsInChildren<BuildingControllerBase>(true))
    _stageBuildingControllers.emplace_back(b);
  if (_stageBuildingControllers.empty())
    engine::Debug::LogError("BuildingControllerBase not found! (" + GetGameObject().Name() + ")");
  if (_waitingAreaManager.Get() == nullptr && UsesWaitingArea())
    engine::Debug::LogError("Waiting area manager not found!! (" + GetGameObject().Name() + ")");
  // Unlike the waiting area, a missing standing area is first looked for among the children before
  // it is reported. Without one, SetAvailablePoint hands out no slot.
  if (_standingAreaManager.Get() == nullptr) {
    _standingAreaManager = GetGameObject().GetComponentInChildren<StandingAreaManager>(false);
    if (_standingAreaManager.Get() == nullptr)
      engine::Debug::LogError("Standing area manager not found!! (" + GetGameObject().Name() + ")");
  }
}

void BuildingManager::Start() {
  CoroutineController::StartCoroutine(QueueRoutine(this), _checkAvailablePlaceInQueueRoutineKey,
                                      /*overrideIfExists=*/true);
  CoroutineController::StartCoroutine(WaitingRoutine(this), _checkAvailablePlaceInWaitingAreaRoutineKey,
                                      /*overrideIfExists=*/true);
}

void BuildingManager::OnEnable() {
  // The callback holds a handle instead of this, so it does nothing if the manager is gone when
  // the event is raised.
  engine::Handle<BuildingManager> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (BuildingManager* m = self.Get()) m->Dispose();
  });
}

void BuildingManager::OnDisable() { _levelDisposed.Disconnect(); }

void BuildingManager::Dispose() {
  StopCoroutineIfRunning(_checkAvailablePlaceInWaitingAreaRoutineKey);
  StopCoroutineIfRunning(_checkAvailablePlaceInQueueRoutineKey);
  // Only CheckInManager starts a routine under this key; for the other stages there is none to
  // stop.
  StopCoroutineIfRunning(_checkAvailablePlaceInStandingAreaRoutineKey);
  GetGameObject().SetActive(false);
}

bool BuildingManager::IsTherePlaceInStandingArea() const {
  const StandingAreaManager* standing = _standingAreaManager.Get();
  return standing != nullptr && standing->IsThereAvailablePlaceInAnyArea();
}

std::vector<PassengerController*> BuildingManager::TotalStagePassengers() const {
  std::vector<PassengerController*> out;
  for (const StagePassenger& e : _totalStagePassengers)
    if (PassengerController* p = e.passenger.Get()) out.push_back(p);
  return out;
}

bool BuildingManager::Holds(const PassengerController& passenger) const {
  return std::ranges::any_of(_totalStagePassengers,
                             [&](const StagePassenger& e) { return e.passenger.Get() == &passenger; });
}

// Also sweeps out entries whose passenger no longer exists. Erasing an entry destroys its scoped
// connection, which ends the patience subscription with it.
void BuildingManager::RemovePassenger(PassengerController& passenger) {
  std::erase_if(_totalStagePassengers, [&](const StagePassenger& e) {
    return e.passenger.Get() == &passenger || e.passenger.Get() == nullptr;
  });
}

// Finds the slot before changing anything, so a failed call leaves both the passenger and the list
// as they were.
std::optional<IndexVector3Pair> BuildingManager::SetAvailablePoint(PassengerController& passenger) {
  StandingAreaManager* standing = _standingAreaManager.Get();
  if (standing == nullptr) return std::nullopt;
  StandingArea* area = nullptr;
  std::optional<IndexVector3Pair> slot = standing->GetFirstAvailablePlaceInAreas(area);
  if (!slot || area == nullptr) return std::nullopt;
  engine::Handle<BuildingManager> self = this;
  StagePassenger entry;
  entry.passenger = &passenger;
  // The connection is stored in the list entry, so the manager listens for exactly as long as it
  // holds the passenger.
  entry.patience = passenger.PassengerPatienceRunOutPropagation.Add(*this, [self](PassengerController& p) {
    if (BuildingManager* m = self.Get()) m->RemovePassenger(p);
  });
  _totalStagePassengers.push_back(std::move(entry));
  if (auto* movement = passenger.GetPassengerMovementController()) movement->MoveToPoint(slot->vectorDatum);
  passenger.SetProcessStatus(ProcessStatus::InStandingArea, area, slot);
  return slot;
}

// A queued passenger stays in the stage's list; its new status is what takes it out of
// QueueCandidates. If the queue refuses, the status is unchanged and a later pass can choose the
// passenger again.
void BuildingManager::RegisterToAnyQueue(BuildingControllerBase& building, PassengerController& passenger) {
  QueueManager* queue = building.GetQueueManager();
  if (queue == nullptr) return;
  if (queue->TryEnqueue(&passenger))
    passenger.SetProcessStatus(ProcessStatus::InQueue, queue, queue->GetFirstAvailableIndex());
}

bool BuildingManager::PassesExtraBuildingTest(const BuildingControllerBase& building) const {
  (void)building;
  return true;
}

// Returns an index into QueueCandidates, which keeps registration order, so 0 means the passenger
// registered earliest.
std::size_t BuildingManager::ChooseCandidate(std::size_t candidateCount) {
  (void)candidateCount;
  return 0;
}

std::vector<engine::Handle<BuildingControllerBase>> BuildingManager::FilteredBuildings() const {
  std::vector<engine::Handle<BuildingControllerBase>> out;
  for (const auto& h : _stageBuildingControllers) {
    const BuildingControllerBase* b = h.Get();
    if (b != nullptr && b->GetQueueManager() != nullptr && PassesBuildingFilter(*b)) out.push_back(h);
  }
  return out;
}

// Seated and standing passengers compete equally here: a seat gives no priority, only the place in
// the list counts.
std::vector<PassengerController*> BuildingManager::QueueCandidates() const {
  std::vector<PassengerController*> out;
  for (const StagePassenger& e : _totalStagePassengers) {
    PassengerController* p = e.passenger.Get();
    if (p == nullptr || p->IsPatienceRunOut()) continue;
    const ProcessStatus status = p->CurrentProcessStatus();
    if (status == ProcessStatus::InStandingArea || status == ProcessStatus::InWaitingArea) out.push_back(p);
  }
  return out;
}

// Looks the manager up again after each wait and ends once it is gone. A pass seats at most one
// passenger, so five standing passengers need at least five passes, about 0.4 s from the first to
// the last.
engine::Routine BuildingManager::WaitingRoutine(engine::Handle<BuildingManager> self) {
  while (BuildingManager* m = self.Get()) {
    WaitingAreaManager* waiting = m->_waitingAreaManager.Get();
    if (waiting != nullptr && waiting->IsThereAvailablePlaceInAnyArea()) {
      PassengerController* standing = nullptr;
      for (const StagePassenger& e : m->_totalStagePassengers) {
        PassengerController* p = e.passenger.Get();
        if (p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InStandingArea && !p->IsPatienceRunOut()) {
          standing = p;
          break;
        }
      }
      WaitingArea* area = nullptr;
      std::optional<IndexVector3Pair> seat;
      // A seat is requested only once somebody is found to take it.
      if (standing != nullptr) seat = waiting->GetFirstAvailablePlaceInAreas(area);
      if (standing != nullptr && seat && area != nullptr) {
        standing->SetProcessStatus(ProcessStatus::InWaitingArea, area, seat);
        if (auto* movement = standing->GetPassengerMovementController()) movement->MoveToPoint(seat->vectorDatum);
      }
    }
    co_yield engine::WaitForSeconds(kWaitingRoutineStep);
  }
}

// Serves the buildings one after another, and the wait before each enqueue holds up the whole
// pass. With three open queues and the default range of 0.5 to 1 s, a pass takes about 1.5 to 3 s,
// so five passes before a rebuild can take 7.5 to 15 s plus the pauses. The raw pointers are valid
// only up to the next co_yield, which is why they are fetched again after it.
engine::Routine BuildingManager::QueueRoutine(engine::Handle<BuildingManager> self) {
  BuildingManager* m = self.Get();
  if (m == nullptr) co_return;
  std::vector<engine::Handle<BuildingControllerBase>> buildings = m->FilteredBuildings();
  int passes = 0;
  while (true) {
    // The local list is replaced only between passes, so index i still names the same building
    // after the wait.
    for (std::size_t i = 0; i < buildings.size(); ++i) {
      m = self.Get();
      if (m == nullptr) co_return;
      BuildingControllerBase* building = buildings[i].Get();
      if (building == nullptr) continue;
      QueueManager* queue = building->GetQueueManager();
      if (queue == nullptr || !queue->IsLastIndexAvailable() || !m->PassesExtraBuildingTest(*building)) continue;
      const std::vector<PassengerController*> candidates = m->QueueCandidates();
      if (candidates.empty()) continue;
      // The clamp keeps an override's result inside the list; candidates is not empty here, so
      // size() - 1 cannot wrap around.
      PassengerController* chosen = candidates[std::min(m->ChooseCandidate(candidates.size()), candidates.size() - 1)];
      // Remembers the choice across the wait, where a plain pointer could not show that the object
      // had been pooled and reused.
      const TakenPassenger taken(chosen);
      const auto [low, high] = m->EnqueueWaitRange();
      co_yield engine::WaitForSecondsRealtime(m->GetWorld().Rng().Range(low, high));
      m = self.Get();
      if (m == nullptr) co_return;
      building = buildings[i].Get();
      // A passenger pooled meanwhile (and perhaps reused) is not the one chosen.
      chosen = taken.Get();
      if (building == nullptr || chosen == nullptr) continue;
      m->RegisterToAnyQueue(*building, *chosen);
    }
    m = self.Get();
    if (m == nullptr) co_return;
    if (++passes >= kPassesPerRebuild) {
      buildings = m->FilteredBuildings();
      passes = 0;
    }
    // This pause is reached even when no building qualifies; without it the loop would spin
    // forever without handing control back.
    co_yield m->PassPause();
  }
}

// Visits the same three fields the copy constructor carries over; the lists and keys are rebuilt
// at run time.
void BuildingManager::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_stageType", _stageType);
  engine::Field(v, "_waitingAreaManager", _waitingAreaManager);
  engine::Field(v, "_standingAreaManager", _standingAreaManager);
}

// ---- check-in ----

void CheckInManager::RegisterPassenger(PassengerController& passenger) {
  passenger.SetCurrentStage(StageType::CheckIn);
  // With no slot free the passenger is reset before it goes back to the pool. Generation is paused
  // before the poll starts, since the poll is what resumes it. Overriding a running poll keeps a
  // single one per manager.
  if (SetAvailablePoint(passenger)) return;
  passenger.ResetPassenger();
  if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&passenger.GetGameObject());
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->PauseGeneration();
  CoroutineController::StartCoroutine(StandingAreaPoll(this), StandingRoutineKey(), /*overrideIfExists=*/true);
}

// Tests before it waits, so a slot that is already free resumes generation without the one-second
// delay. It ends after resuming; the next refused passenger starts a new poll.
engine::Routine CheckInManager::StandingAreaPoll(engine::Handle<CheckInManager> self) {
  while (CheckInManager* m = self.Get()) {
    if (m->IsTherePlaceInStandingArea()) {
      if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->ContinueGeneration();
      co_return;
    }
    co_yield engine::WaitForSeconds(kStandingPollStep);
  }
}

// Accepts an activated building of whatever type, while the other two stages also test the type.
bool CheckInManager::PassesBuildingFilter(const BuildingControllerBase& building) const { return building.IsActivated; }

// ---- security ----

void SecurityManager::RegisterPassenger(PassengerController& passenger) {
  passenger.SetCurrentStage(StageType::Security);
  // Gives the passenger the saved mask of open regions as it stands on entering this stage.
  passenger.SetTagsBitMask(PlayerData::Instance().TraversibleBitMask());
  // Set first so that the passenger counts as Outside when no slot is found; otherwise
  // SetAvailablePoint replaces it with InStandingArea.
  passenger.SetProcessStatus(ProcessStatus::Outside);
  (void)SetAvailablePoint(passenger);
}

bool SecurityManager::PassesBuildingFilter(const BuildingControllerBase& building) const {
  return building.IsActivated && building.GetBuildingType() == BuildingType::SecurityBuilding;
}

// ---- gate ----

void GateManager::RegisterPassenger(PassengerController& passenger) {
  passenger.SetCurrentStage(StageType::LandingGate);
  passenger.SetProcessStatus(ProcessStatus::Outside);
  (void)SetAvailablePoint(passenger);
}

// Asks CanBePlaced where the other stages ask IsActivated. The cast rejects a building that has
// the gate type but is not a GateController, which the extra test relies on.
bool GateManager::PassesBuildingFilter(const BuildingControllerBase& building) const {
  return building.CanBePlaced() && building.GetBuildingType() == BuildingType::LandingGateBuilding &&
         dynamic_cast<const GateController*>(&building) != nullptr;
}

// Runs for each building on every pass, while the filter above runs only at a rebuild, so a gate
// that fills up or becomes ready for landing stops receiving passengers without waiting for the
// next rebuild.
bool GateManager::PassesExtraBuildingTest(const BuildingControllerBase& building) const {
  const auto* gate = dynamic_cast<const GateController*>(&building);
  return gate != nullptr && !gate->IsReadyForLanding() && gate->CurrentNumberOfPassenger() > 0;
}

// Up to three candidates the earliest goes first. Beyond that the upper bound of the draw is half
// the count, rounded down: 4 candidates give 2, 7 give 3.
std::size_t GateManager::ChooseCandidate(std::size_t candidateCount) {
  if (candidateCount <= 3) return 0;
  return static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(candidateCount / 2)));
}

}  // namespace airport
