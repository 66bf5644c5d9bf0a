/*
 * Boards queued passengers one at a time against a saved count and shows the pilot door zone when
 * that count reaches zero. Start restores or draws the record and, for a gate in use, launches
 * StageProcessRoutine, which takes the front of the queue, waits out the work, pays tickets, sends
 * the passenger off and lowers the count through SaveLandingGateDatum. The record is the shared
 * state: the routine stalls while IsReadyForLanding reads it as full, and
 * RestartPassengerAdmission refills it so that boarding goes on. Gate and passenger are looked up
 * again after waits, since either can go away meanwhile.
 */
#include "airport/buildings/GateController.h"

#include "airport/buildings/StageServing.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/TakenPassenger.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/feedback/HapticController.h"
#include "ui/world/PilotDoorUIElement.h"

namespace airport {

namespace {
constexpr std::int32_t kFirstFlightQuota = 8;
constexpr int kQuotaMin = 5;
// The end of the range is exclusive, so with 5 as the start a draw gives 5, 6, 7, 8 or 9.
constexpr int kQuotaMaxExclusive = 10;
constexpr int kTicketsPerPassenger = 2;
}  // namespace

// Copies the content fields only. The boarding record, _initialActivated and IsGateBusy start from
// their defaults, and the copy's own Start fills in the first two. A new content field has to be
// added here as well as in VisitFields.
GateController::GateController(const GateController& other)
    : BuildingControllerBase(other),
      _unclockableMeshs(other._unclockableMeshs),
      _baggagePalets(other._baggagePalets),
      _endPoint(other._endPoint),
      _invisibleDoor(other._invisibleDoor),
      _isFirstGate(other._isFirstGate),
      _landingEnteranceActivationZone(other._landingEnteranceActivationZone),
      _landingEnteranceGo(other._landingEnteranceGo),
      pilotDoorUIElement(other.pilotDoorUIElement),
      _pilotDoorBehaviour(other._pilotDoorBehaviour) {}

PilotDoorBehaviour* GateController::GetPilotDoorBehaviour() const {
  if (PilotDoorBehaviour* door = _pilotDoorBehaviour.Get()) return door;
  // The result is not stored, so without the content's handle each call searches the children
  // again.
  return GetGameObject().GetComponentInChildren<PilotDoorBehaviour>(true);
}

PilotDoorUIElement* GateController::GetPilotDoorUIElement() const { return pilotDoorUIElement.Get(); }

engine::Vector3 GateController::EndPoint() const {
  const engine::GameObject* end = _endPoint.Get();
  return end != nullptr ? end->GetTransform().Position() : GetTransform().Position();
}

void GateController::Awake() {
  BuildingControllerBase::Awake();
  // Set after the base's Awake, so these values stand whatever it assigns.
  _playerProcessIterationTime = 0.75f;
  _employeeProcessIterationTime = 0.5f;
  _boostEmployeeProcessIterationTime = 0.34f;
}

std::string GateController::GateId() const {
  const BuildingInformation* info = GetBuildingInformation();
  return info != nullptr ? info->Id() : std::string();
}

std::int32_t GateController::DrawQuota() {
  // Drawn before the choice, so the world's generator is asked once per call even when the fixed
  // quota of 8 is returned.
  const int drawn = GetWorld().Rng().Range(kQuotaMin, kQuotaMaxExclusive);
  return PlayerData::Instance().FirstFlightComplete() ? drawn : kFirstFlightQuota;
}

void GateController::ShowBaggagePallets() {
  // Hides as well as shows, so it has to run again whenever one of the two flags may have changed,
  // as Start and ActivateBuilding do.
  for (const engine::Handle<engine::GameObject>& pallet : _baggagePalets)
    if (engine::GameObject* go = pallet.Get()) go->SetActive(IsActivated && _initialActivated);
}

void GateController::Start() {
  // Read once and kept, so a later change of the setting does not affect this gate. When it is
  // off, the locked-baggage meshes stay as the content left them, while the pallets are hidden.
  _initialActivated = GameConfig::BaggageCarryEnabled();
  if (_initialActivated)
    for (const engine::Handle<engine::MeshRenderer>& mesh : _unclockableMeshs)
      if (engine::MeshRenderer* m = mesh.Get()) m->SetEnabled(!IsActivated);
  ShowBaggagePallets();
  const std::string id = GateId();
  const auto list = PlayerData::Instance().LandingGateData();
  bool found = false;
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == id) {
      // The gate works on its own copy; later changes reach the list through SaveLandingGateDatum.
      _savedLandingGateDatum = (*list)[i];
      found = true;
      break;
    }
  }
  // A gate with no record yet starts with everyone still to board: a draw of 7 is stored as quota
  // 7, count 7.
  if (!found) {
    const std::int32_t quota = DrawQuota();
    _savedLandingGateDatum = LandingGateData{id, quota, quota};
    list->Add(_savedLandingGateDatum);
  }
  // A saved count outside the quota (a damaged record) boards a fresh quota.
  if (_savedLandingGateDatum.quota < 0 || _savedLandingGateDatum.currentNumberOfPassenger < 0 ||
      _savedLandingGateDatum.currentNumberOfPassenger > _savedLandingGateDatum.quota) {
    engine::Debug::LogWarning("GateController '" + id + "': saved boarding record out of range; a new quota is drawn");
    const std::int32_t quota = DrawQuota();
    // Saving through this method replaces the bad record, such as count 9 of quota 6, instead of
    // adding a second one under the same id.
    SaveLandingGateDatum(quota, quota);
  }
  // The exact opposite of IsReadyForLanding. A count of 3 with quota 8 hides the zone and shows 5
  // of 8 boarded; count 0 with quota 8 goes to the other branch and opens the door.
  if (_savedLandingGateDatum.currentNumberOfPassenger != 0 || _savedLandingGateDatum.quota <= 0) {
    if (engine::GameObject* zone = _landingEnteranceActivationZone.Get()) zone->SetActive(false);
    if (PilotDoorUIElement* text = pilotDoorUIElement.Get())
      text->SetBoardingText(_savedLandingGateDatum.quota - _savedLandingGateDatum.currentNumberOfPassenger,
                            _savedLandingGateDatum.quota);
  } else {
    PrepareGateForLanding();
  }
  if (IsInUse) {
    CoroutineController::StartCoroutine(StageProcessRoutine(this), ProcessRoutineKey());
    if (engine::GameObject* door = _invisibleDoor.Get()) door->GetTransform().SetParent(&GetTransform(), true);
  } else {
    // A gate not in use switches its whole object off, and Start launches no serving routine for
    // it.
    GetGameObject().SetActive(false);
  }
}

void GateController::ActivateBuilding() {
  // Without this guard a repeated call would draw a new quota and throw away the boarding
  // progress.
  if (IsActivated) return;
  BuildingControllerBase::ActivateBuilding();
  if (_initialActivated)
    for (const engine::Handle<engine::MeshRenderer>& mesh : _unclockableMeshs)
      if (engine::MeshRenderer* m = mesh.Get()) m->SetEnabled(false);
  ShowBaggagePallets();
  // Comes before RestartPassengerAdmission, which writes the boarding text.
  if (PilotDoorUIElement* text = pilotDoorUIElement.Get()) text->Initialize();
  RestartPassengerAdmission();
}

void GateController::RestartPassengerAdmission() {
  if (engine::GameObject* zone = _landingEnteranceActivationZone.Get()) zone->SetActive(false);
  const std::int32_t quota = DrawQuota();
  IsGateBusy = false;
  // A draw of 7 gives 7 still to board and the text 0 of 7. IsReadyForLanding turns false, which
  // lets the routine out of its full-plane wait.
  SaveLandingGateDatum(quota, quota);
}

void GateController::SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota) {
  if (quota != -1) _savedLandingGateDatum.quota = quota;
  _savedLandingGateDatum.currentNumberOfPassenger = currentNumberOfPassenger;
  _savedLandingGateDatum.ID = GateId();
  const auto list = PlayerData::Instance().LandingGateData();
  // The old entry goes before the new one is added. Otherwise the stale record would stand first
  // in the list, and Start takes the first match. The loop ends right after the removal, so the
  // shifted indices are not used.
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == _savedLandingGateDatum.ID) {
      list->RemoveAt(i);
      break;
    }
  }
  list->Add(_savedLandingGateDatum);
  if (PilotDoorUIElement* text = pilotDoorUIElement.Get())
    text->SetBoardingText(_savedLandingGateDatum.quota - _savedLandingGateDatum.currentNumberOfPassenger,
                          _savedLandingGateDatum.quota);
}

void GateController::PrepareGateForLanding() {
  if (!IsInUse) return;
  if (engine::GameObject* zone = _landingEnteranceActivationZone.Get()) zone->SetActive(true);
  if (PilotDoorUIElement* text = pilotDoorUIElement.Get()) text->SetFlightReady();
  // Raised last, so subscribers find the zone already active and the text already set.
  PilotDoorOpened.Raise(*this);
}

void GateController::ReturnToPoolCurrentPassenger(PassengerController& passenger) {
  // The poof is placed from the passenger's position before the reset. Without a pool the
  // passenger is still reset, but there is no poof and the object is not handed back.
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool != nullptr)
    pool->SpawnObject(ObjectName::PassengerPoofParticle,
                      passenger.GetTransform().Position() + engine::Vector3{0, PoofHeight, 0},
                      engine::Quaternion::Identity());
  passenger.ResetPassenger();
  if (pool != nullptr) pool->ReturnToPool(&passenger.GetGameObject());
}

engine::Routine GateController::StageProcessRoutine(engine::Handle<GateController> self) {
  GateController* gate = self.Get();
  if (gate == nullptr) co_return;
  const float poll = PollSeconds();
  while (true) {
    gate = self.Get();
    if (gate == nullptr) co_return;
    // Tested at the top of a turn, so clearing the flag does not cut short a passenger already
    // being served. The routine then ends after one more frame and has to be started again to
    // serve.
    if (!gate->ShouldStageProcessRoutineContinue) {
      co_yield engine::NextFrame();
      co_return;
    }
    // 2. Boarding pauses while the plane is full.
    while ((gate = self.Get()) != nullptr && gate->IsReadyForLanding()) co_yield PollWait(poll);
    if (gate == nullptr) co_return;
    // 3. The arrived front of the queue.
    PassengerController* front = nullptr;
    // Runs nested and writes its result to front, which lives in this coroutine and so outlasts
    // the wait. A null front means the gate is gone.
    co_yield WaitForFrontOfQueue(self, poll, &front);
    if (front == nullptr || (gate = self.Get()) == nullptr) co_return;
    const TakenPassenger taken(front);
    gate->CurrentProcessingPassenger = front;
    // The first in the queue may not have the InQueue status yet, and serving waits until it does.
    // A passenger lost during this or a later wait sends the loop back for the next front.
    while (taken.Get() != nullptr && taken.Get()->CurrentProcessStatus() != ProcessStatus::InQueue)
      co_yield PollWait(poll);
    if (taken.Get() == nullptr) continue;
    taken.Get()->SetCurrentProcessStatus(ProcessStatus::InProcess);
    // A gate that is gone gives a zero wait, and the null check below ends the routine.
    co_yield engine::WaitForSeconds(self.Get() != nullptr ? self.Get()->ChosenProcessWait() : 0.0f);
    if ((gate = self.Get()) != nullptr && gate->IsPlayerOnProcessing) HapticController::StartMediumHaptic();
    while ((gate = self.Get()) != nullptr && taken.Get() != nullptr && !gate->IsWorked()) co_yield PollWait(poll);
    if (gate == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    // Paid outside the dequeue loop below, so repeated attempts do not pay again.
    gate->SpawnTickets(taken.Get()->GetTransform().Position(), kTicketsPerPassenger);
    if (QuestPropagation::PassengerProgressPropagation.HasSubscribers())
      QuestPropagation::PassengerProgressPropagation.Raise(gate->GetBuildingType());
    // Leaving by break involves no further wait, so gate and passenger are both still valid
    // afterwards. A missing queue manager is polled for like a failed dequeue.
    while ((gate = self.Get()) != nullptr && taken.Get() != nullptr) {
      QueueManager* queue = gate->GetQueueManager();
      if (queue != nullptr && queue->TryDequeue()) break;
      co_yield PollWait(poll);
    }
    if (gate == nullptr) co_return;
    if (taken.Get() == nullptr) continue;
    // A plain reference is enough here because the routine does not suspend again before its last
    // use.
    PassengerController& boarded = *taken.Get();
    if (PipelineManager* pipeline = PipelineManager::Instance())
      if (BuildingManager* manager = pipeline->FirstManagerOf(StageType::LandingGate))
        manager->RemovePassenger(boarded);
    if (EmotionalBehaviour* emotions = boarded.GetEmotionalBehaviour())
      emotions->ShowEmoji(Emotion::Happy, EmotionAnimationType::MoveUpDown);
    gate->CurrentProcessingPassenger = nullptr;
    const engine::Vector3 endPoint = gate->EndPoint();
    if (auto* movement = boarded.GetPassengerMovementController()) {
      // The routine does not wait for this walk. The callback may run after either one is gone, so
      // it looks both up again, and it asks for the same life because pooled passengers are used
      // again.
      movement->MoveToPointWithCallback(endPoint, [self, taken] {
        PassengerController* p = taken.GetInSameLife();
        GateController* g = self.Get();
        if (p != nullptr && g != nullptr) g->ReturnToPoolCurrentPassenger(*p);
      });
    } else {
      gate->ReturnToPoolCurrentPassenger(boarded);
    }
    // Counts the passenger when it leaves the queue, not on arrival; -1 keeps the quota. With
    // quota 6 and count 1 this saves 0, shows 6 of 6 and makes the gate ready.
    gate->SaveLandingGateDatum(gate->CurrentNumberOfPassenger() - 1, -1);
    // The door stays shut while a VIP mini-game runs. The zero count is already saved, so a
    // restart during this wait brings the gate up full.
    if (gate->IsReadyForLanding()) {
      while (VIPMiniGameManager::InProgress) co_yield PollWait(poll);
      if ((gate = self.Get()) == nullptr) co_return;
      gate->PrepareGateForLanding();
    }
    if (gate->IsPlayerOnProcessing) gate->PlayPassengerProcessSound();
    co_yield engine::WaitForSeconds(1.0);
  }
}

// The boarding record is left out because it is kept in PlayerData.
void GateController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_unclockableMeshs", _unclockableMeshs);
  engine::Field(v, "_baggagePalets", _baggagePalets);
  engine::Field(v, "_endPoint", _endPoint);
  engine::Field(v, "_invisibleDoor", _invisibleDoor);
  engine::Field(v, "_isFirstGate", _isFirstGate);
  engine::Field(v, "_landingEnteranceActivationZone", _landingEnteranceActivationZone);
  engine::Field(v, "_landingEnteranceGo", _landingEnteranceGo);
  engine::Field(v, "pilotDoorUIElement", pilotDoorUIElement);
  engine::Field(v, "_pilotDoorBehaviour", _pilotDoorBehaviour);
}

}  // namespace airport
