/*
 * Boards VIPs one at a time into the shuttle at a stop until a drawn quota is used up, then lets
 * the player or an employee start the drive by waiting in a second zone. BoardingRoutine takes
 * VIPs from PassengerQueue while the door is open and lowers the saved remaining count. The last
 * VIP's entry callback switches the stop from its boarding zone to its drive-start zone, where a
 * filling gauge ends in CompleteDriveGauge. IsBusy then blocks door opening and new gauges until
 * RestartPassengerAdmission draws the next quota. The coroutines hold handles and look the stop up
 * again after waits, since it can be gone by then.
 */
#include "minigames/vip/ShuttleController.h"

#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/ShutterManager.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/player/PlayerController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "minigames/vip/InteractableShuttleTrigger.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/feedback/HapticController.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/world/ShuttleUIElement.h"

namespace airport {

namespace {
// Null both when the collider has no EmployeeTrigger above it and when that trigger has no
// controller.
EmployeeController* EmployeeOf(const engine::Collider& collider) {
  const EmployeeTrigger* trigger = collider.GetGameObject().GetComponentInParent<EmployeeTrigger>(true);
  return trigger != nullptr ? trigger->GetEmployeeController() : nullptr;
}

// Tests for the trigger alone, so it can be true where EmployeeOf gives null; the door needs no
// controller, the drive does.
bool IsEmployeeCollider(const engine::Collider& collider) {
  return collider.GetGameObject().GetComponentInParent<EmployeeTrigger>(true) != nullptr;
}

bool IsDaySystemPopupActive() {
  const PopupManager* popups = Nav::Popup();
  return popups != nullptr && popups->ActiveContentType() == GameContentTypes::NewInterstitialDaySystemPopup;
}
}  // namespace

std::string ShuttleController::StopId() const {
  const BuildingInformation* info = GetBuildingInformation();
  return info != nullptr ? info->Id() : std::string();
}

// The + 1 lets kQuotaMax itself be drawn; Start accepts a saved quota from kQuotaMin to kQuotaMax
// inclusive.
std::int32_t ShuttleController::DrawQuota() { return GetWorld().Rng().Range(kQuotaMin, kQuotaMax + 1); }

PassengerController* ShuttleController::LastAcceptedPassenger() const { return _lastAcceptedPassenger.Get(); }

// Searched anew on each call and null when no vehicle is found below this object, so callers test
// the result.
ShuttleBehaviour* ShuttleController::GetShuttleBehaviour() const {
  return GetGameObject().GetComponentInChildren<ShuttleBehaviour>(true);
}

void ShuttleController::Awake() {
  _shuttleTrigger = GetGameObject().GetComponentInChildren<InteractableShuttleTrigger>(true);
  _shuttleManager = GetGameObject().GetComponentInParent<ShutterManager>(true);
  // An element already assigned through the fields wins; the search only fills a gap.
  if (_shuttleUIElement.Get() == nullptr)
    _shuttleUIElement = GetGameObject().GetComponentInChildren<ShuttleUIElement>(true);
  _gauge.Bind(_fillImg, _canvas);
  _gauge.MakeKey(GetWorld(), "_shuttleRoutineKey");
  BuildingControllerBase::Awake();
  if (GetShuttleBehaviour() == nullptr) GetWorld().GetLog().Error("ShuttleBehavior cannot be null!!");
}

// Restores this stop's boarding record by id, or creates one, and then picks the matching zone. A
// record is usable only if its quota is in range and its remaining count lies between 0 and that
// quota.
void ShuttleController::Start() {
  const std::string id = StopId();
  const auto list = PlayerData::Instance().ShuttleData();
  bool found = false;
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == id) {
      _savedShuttleDatum = (*list)[i];
      found = true;
      break;
    }
  }
  if (!found) {
    // A new stop starts with the whole quota remaining, as the remaining count runs down towards 0
    // while VIPs board.
    const std::int32_t quota = DrawQuota();
    _savedShuttleDatum = ShuttleData{id, quota, quota};
    list->Add(_savedShuttleDatum);
  } else if (_savedShuttleDatum.quota < kQuotaMin || _savedShuttleDatum.quota > kQuotaMax ||
             _savedShuttleDatum.remainingNumberOfPassengers < 0 ||
             _savedShuttleDatum.remainingNumberOfPassengers > _savedShuttleDatum.quota) {
    // A damaged record boards a fresh trip.
    GetWorld().GetLog().Warning("ShuttleController '" + id +
                                "': saved boarding record out of range; a new quota is drawn");
    const std::int32_t quota = DrawQuota();
    SaveLandingGateDatum(quota, quota);
  } else if (ShuttleBehaviour* vehicle = GetShuttleBehaviour();
             vehicle != nullptr && vehicle->GetGameObject().ActiveInHierarchy() && CurrentNumberOfPassengers() > 0) {
    // VIPs who boarded before the save get their roof pieces back. A redrawn record skips this,
    // because its trip starts with nobody aboard.
    vehicle->InitShuttleBaggageStack(CurrentNumberOfPassengers());
  }
  // A saved count of 0 means the last VIP was already counted, so the stop goes straight to its
  // drive-start state instead of waiting for a boarding that will not come.
  if (_savedShuttleDatum.remainingNumberOfPassengers > 0) {
    ToggleActivationZone(true);
    if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->SetBoardingText(CurrentNumberOfPassengers(), Quota());
  } else {
    PrepareShuttleForLanding();
  }
  // Started in both states, since the same routine serves later trips too. The key is what lets
  // Dispose find and stop it.
  CoroutineController::StartCoroutine(BoardingRoutine(this), ProcessRoutineKey());
}

// Swaps the two zones, so that VIPs are accepted or a drive can be started, but not both. Either
// way the door is told to close first; the next visitor has to open it again.
void ShuttleController::ToggleActivationZone(bool isCustomerAcceptance) {
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(false, DoorSeconds);
  if (engine::Collider* door = _passengerAcceptanceInteractionZoneCollider.Get())
    door->SetEnabled(isCustomerAcceptance);
  if (engine::Renderer* sprite = _passengerAcceptanceInteractionZoneSprite.Get())
    sprite->SetEnabled(isCustomerAcceptance);
  if (engine::GameObject* zone = _shuttleEnteranceActivationZone.Get()) zone->SetActive(!isCustomerAcceptance);
}

// Reached from Start for a record with nobody left to board, and from OnPassengerEntered once the
// last VIP is inside.
void ShuttleController::PrepareShuttleForLanding() {
  ToggleActivationZone(false);
  if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->SetShuttleReady();
  if (ShuttleReadyPropagation.HasSubscribers()) ShuttleReadyPropagation.Raise(*this);
}

void ShuttleController::ActivateBuilding() {
  // Without this return a repeated call would draw a new quota and throw away the boarding
  // progress.
  if (IsActivated) return;
  BuildingControllerBase::ActivateBuilding();
  if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->Initialize();
  RestartPassengerAdmission();
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->CalculateVipProbability();
  if (OnShuttleActivated.HasSubscribers()) OnShuttleActivated.Raise();
}

// Begins a new trip. Clearing IsBusy allows the door and the gauge to work again, and clearing
// _lastAcceptedPassenger releases BoardingRoutine, which idles for as long as that handle
// resolves.
void ShuttleController::RestartPassengerAdmission() {
  ToggleActivationZone(true);
  const std::int32_t quota = DrawQuota();
  IsBusy = false;
  SaveLandingGateDatum(quota, quota);
  _lastAcceptedPassenger = nullptr;
}

// Replaces the stop's record in the player data and refreshes the boarding text. A quota of -1
// keeps the stored one: with 3 VIPs remaining, UpdateShuttleData passes 2 and -1, so only the
// remaining count changes.
void ShuttleController::SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota) {
  if (quota != -1) _savedShuttleDatum.quota = quota;
  _savedShuttleDatum.remainingNumberOfPassengers = currentNumberOfPassenger;
  _savedShuttleDatum.ID = StopId();
  const auto list = PlayerData::Instance().ShuttleData();
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == _savedShuttleDatum.ID) {
      // Removing the old entry before adding keeps one record per id; the record moves to the end
      // of the list, which does no harm because lookups go by id.
      list->RemoveAt(i);
      break;
    }
  }
  list->Add(_savedShuttleDatum);
  if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->SetBoardingText(CurrentNumberOfPassengers(), Quota());
}

// Counts the VIP as aboard and saves that before the walk into the vehicle begins, so the record
// does not depend on the entry animation finishing.
void ShuttleController::UpdateShuttleData(PassengerController& passenger) {
  SaveLandingGateDatum(_savedShuttleDatum.remainingNumberOfPassengers - 1, -1);
  passenger.FreeUpCurrentPlace();
}

// The door opens only while VIPs are still wanted, no drive is in progress and it is not open
// already.
bool ShuttleController::OpensDoor() const {
  const ShuttleBehaviour* vehicle = GetShuttleBehaviour();
  return !IsReadyForLanding() && !IsBusy && vehicle != nullptr && !vehicle->IsDoorOpened();
}

void ShuttleController::OpenDoor() {
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(true, DoorOpenSeconds);
}

// VIPs still queued are handed back along with the closing door, because BoardingRoutine cannot
// take them until someone opens it again.
void ShuttleController::CloseDoorAndReturnQueue() {
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(false, DoorCloseSeconds);
  ResetPassengerQueue();
}

// The player's flag and haptic do not depend on the door actually opening; an employee gets
// neither. The result is true for any collider.
bool ShuttleController::TryOpenDoor(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) {
    if (OpensDoor()) OpenDoor();
    IsPlayerAcceptPassenger = true;
    HapticController::StartMediumHaptic();
  } else if (IsEmployeeCollider(other)) {
    if (OpensDoor()) OpenDoor();
  }
  return true;
}

bool ShuttleController::TryOpenDoor(ShuttleDriverController* driver) {
  if (driver != nullptr && OpensDoor()) OpenDoor();
  return true;
}

void ShuttleController::TryCloseDoor(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr || IsEmployeeCollider(other)) CloseDoorAndReturnQueue();
}

void ShuttleController::TryCloseDoor(ShuttleDriverController* driver) {
  if (driver != nullptr) CloseDoorAndReturnQueue();
}

// Gives waiting VIPs back to the ShutterManager and empties the queue. Handles whose passenger is
// gone are erased as well, so the loop always ends.
void ShuttleController::ResetPassengerQueue() {
  ShutterManager* queue = _shuttleManager.Get();
  while (!PassengerQueue.empty()) {
    PassengerController* passenger = PassengerQueue.front().Get();
    if (passenger != nullptr && queue != nullptr) queue->SetPassengerAvailability(*passenger, false);
    PassengerQueue.erase(PassengerQueue.begin());
  }
}

// Runs as the callback of OnPassengerEnter, some time after BoardingRoutine has moved on, and the
// passenger may be null by then. Only the VIP who filled the quota makes the stop ready, so the
// drive cannot be offered while that VIP is still walking in.
void ShuttleController::OnPassengerEntered(PassengerController* passenger) {
  if (passenger != nullptr)
    if (ShutterManager* queue = _shuttleManager.Get()) queue->RemovePassenger(*passenger);
  if (passenger != nullptr && passenger == _lastAcceptedPassenger.Get() && IsWaitingForLastAcceptedPassenger) {
    PrepareShuttleForLanding();
    IsWaitingForLastAcceptedPassenger = false;
    IsPlayerAcceptPassenger = false;
  }
}

// Endless loop that boards one VIP per pass: wait for the door, wait for the walk to end, save,
// then hand over to the vehicle. It ends when the stop is gone or
// ShouldStageProcessRoutineContinue is false at the top of a pass.
engine::Routine ShuttleController::BoardingRoutine(engine::Handle<ShuttleController> self) {
  ShuttleController* stop = self.Get();
  if (stop == nullptr) co_return;
  // DeltaTime is read once here, so the polling interval stays the same for the routine's whole
  // life.
  const double shortWait = 2.0 * GeneralEngineDataUtility::DeltaTime;
  while (true) {
    if ((stop = self.Get()) == nullptr || !stop->ShouldStageProcessRoutineContinue) co_return;
    const bool someoneQueued =
        std::any_of(stop->PassengerQueue.begin(), stop->PassengerQueue.end(),
                    [](const engine::Handle<PassengerController>& h) { return h.Get() != nullptr; });
    // Idles when nobody is queued, and also after the last VIP was accepted, until
    // RestartPassengerAdmission clears that handle.
    if (!someoneQueued || stop->_lastAcceptedPassenger.Get() != nullptr) {
      // Dead handles are dropped here, so they do not pile up while the stop is idle.
      std::erase_if(stop->PassengerQueue,
                    [](const engine::Handle<PassengerController>& h) { return h.Get() == nullptr; });
      co_yield engine::WaitForSeconds(IdleWait);
      continue;
    }
    // 1. The door must be open.
    while ((stop = self.Get()) != nullptr) {
      // The vehicle is looked up on every poll; a missing one counts as a closed door and keeps
      // the routine waiting.
      const ShuttleBehaviour* vehicle = stop->GetShuttleBehaviour();
      if (vehicle != nullptr && vehicle->IsDoorOpened()) break;
      co_yield engine::WaitForSeconds(shortWait);
    }
    if (stop == nullptr) co_return;
    // 2. The first VIP still queued (the queue may have been given back meanwhile).
    PassengerController* first = nullptr;
    for (const auto& h : stop->PassengerQueue)
      if ((first = h.Get()) != nullptr) break;
    if (first == nullptr) continue;
    if (stop->IsReadyForLanding()) {
      // Full already (nobody should have been queued): the queue goes back.
      stop->ResetPassengerQueue();
      continue;
    }
    // The raw pointer must not be used across the waits below, as the passenger can disappear
    // during them; the handle turns null instead.
    engine::Handle<PassengerController> passenger(first);
    stop->CurrentProcessingPassenger = first;
    first->SetIsAttachedToVehicle(true);
    // 3. At the end of its walk.
    while (true) {
      PassengerController* p = passenger.Get();
      if (p == nullptr) break;
      const PassengerMovementController* movement = p->GetPassengerMovementController();
      const engine::PathAgent* agent = movement != nullptr ? movement->Agent() : nullptr;
      // A passenger without a movement controller or agent counts as arrived, otherwise the
      // routine would wait for it forever.
      if (agent == nullptr || agent->ReachedEndOfPath()) break;
      co_yield engine::WaitForSeconds(shortWait);
    }
    if ((stop = self.Get()) == nullptr) co_return;
    PassengerController* p = passenger.Get();
    stop->CurrentProcessingPassenger = nullptr;
    // Nothing has been saved yet at this point, so a VIP who vanished on the way uses up no place.
    if (p == nullptr) continue;
    // Must come before the ready test, which then sees this VIP counted: with 1 remaining, the
    // save stores 0 and this VIP becomes the last one.
    stop->UpdateShuttleData(*p);
    const bool last = stop->IsReadyForLanding();
    if (last) {
      // Both values are set before the vehicle gets the VIP, because OnPassengerEntered compares
      // against them when the callback arrives.
      stop->_lastAcceptedPassenger = p;
      stop->IsWaitingForLastAcceptedPassenger = true;
    }
    if (ShuttleBehaviour* vehicle = stop->GetShuttleBehaviour())
      vehicle->OnPassengerEnter(*p, stop->_shuttleEntryPoint.Get(), [self, passenger] {
        if (ShuttleController* s = self.Get()) s->OnPassengerEntered(passenger.Get());
      });
    stop->RemovePassengerFromQueue(p);
    // Once the quota is used up, VIPs queued behind the last one are sent back rather than left
    // waiting through the drive.
    if (last) stop->ResetPassengerQueue();
    co_yield engine::WaitForSeconds(shortWait);
  }
}

// ---- the drive-start zone ------------------------------------------------------------------

bool ShuttleController::IsDriveStartRoutineRunning() const { return _gauge.IsRunning(); }

bool ShuttleController::IsCanvasShown() const { return _gauge.IsShown(); }

float ShuttleController::Fill() const { return _gauge.Fill(); }

// Records who is in the zone and starts the gauge if the stop is ready, not busy and no gauge is
// running. For the player it also pauses the interstitial pacing, which OnDriveZoneExit resumes.
void ShuttleController::OnDriveZoneEnter(engine::Collider& other) {
  if (PlayerTrigger* trigger = PlayerTriggerOf(other)) {
    PlayerController* player = trigger->GetPlayerController();
    if (player == nullptr) return;
    HapticController::StartMediumHaptic();
    _activatorPlayer = player;
    player->IsBusyForPet = true;
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
    _playerCheckTimer = GeneralEngineDataUtility::CTime;
    if (!IsDriveStartRoutineRunning() && !IsBusy && IsReadyForLanding()) _gauge.Start(DriveStartRoutine(this));
    return;
  }
  if (EmployeeController* employee = EmployeeOf(other)) {
    // The first employee to arrive keeps the role; a later one does not replace it. The fatigue
    // test below therefore looks at the stored employee, not necessarily at the one entering.
    if (_activatorEmployee.Get() == nullptr) _activatorEmployee = employee;
    const EmployeeController* activating = _activatorEmployee.Get();
    if (!IsDriveStartRoutineRunning() && !IsBusy && IsReadyForLanding() && activating != nullptr &&
        !activating->IsFatique())
      _gauge.Start(DriveStartRoutine(this));
  }
}

// Keeps the player's timestamp fresh, so CompleteDriveGauge can tell someone still standing in the
// zone from a stale handle.
void ShuttleController::OnDriveZoneStay(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) _playerCheckTimer = GeneralEngineDataUtility::CTime;
}

void ShuttleController::OnDriveZoneExit(engine::Collider& other) {
  if (PlayerTrigger* trigger = PlayerTriggerOf(other)) {
    if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = false;
    _activatorPlayer = nullptr;
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
  } else if (EmployeeController* employee = EmployeeOf(other);
             employee != nullptr && employee == _activatorEmployee.Get()) {
    // Only the employee holding the role gives it up; another one leaving changes nothing.
    _activatorEmployee = nullptr;
  }
  // The gauge is cancelled only when both roles are empty, so a player leaving does not interrupt
  // it for an employee who stays.
  if (_activatorPlayer.Get() == nullptr && _activatorEmployee.Get() == nullptr) {
    _gauge.Show(false);
    _gauge.SetFill(GetWorld(), 1);
    _gauge.Stop();
  }
}

// Empties and shows the gauge, waits for it to fill and then lets CompleteDriveGauge decide who
// drives. Stopping the gauge from OnDriveZoneExit cancels this before that decision.
engine::Routine ShuttleController::DriveStartRoutine(engine::Handle<ShuttleController> self) {
  ShuttleController* stop = self.Get();
  if (stop == nullptr) co_return;
  stop->_gauge.SetFill(stop->GetWorld(), 0);
  stop->_gauge.Show(true);
  if (stop->IsBusy) co_return;
  co_yield stop->_gauge.FillSteps(stop->GetWorld());
  if ((stop = self.Get()) != nullptr) stop->CompleteDriveGauge();
}

// Picks the driver when the gauge is full. The player comes first, but must have been seen within
// the last PlayerSeenSeconds and have no day-system popup open; otherwise a stored employee takes
// the drive. With neither, IsBusy stays unset and a later zone entry can start the gauge again.
void ShuttleController::CompleteDriveGauge() {
  _gauge.Show(false);
  ShuttleBehaviour* vehicle = GetShuttleBehaviour();
  VIPMiniGameManager* drive = VIPMiniGameManager::Instance();
  const bool playerThere =
      _activatorPlayer.Get() != nullptr && _playerCheckTimer > GeneralEngineDataUtility::CTime - PlayerSeenSeconds;
  if (playerThere && !IsDaySystemPopupActive()) {
    HapticController::StartMediumHaptic();
    _activatorPlayer = nullptr;
    // Set before the drive starts, so that zone and door events arriving meanwhile see the stop as
    // taken.
    IsBusy = true;
    if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->SetInUseShuttleText();
    if (vehicle != nullptr && drive != nullptr) drive->StartVIPMiniGame(*vehicle);
    // The door is shut at once instead of sliding, as the vehicle is already being sent off.
    if (vehicle != nullptr) vehicle->ResetDoor();
    if (InteractableShuttleTrigger* door = _shuttleTrigger.Get()) door->Reset();
    return;
  }
  if (EmployeeController* employee = _activatorEmployee.Get()) {
    IsBusy = true;
    if (ShuttleUIElement* text = _shuttleUIElement.Get()) text->SetInUseShuttleText();
    if (vehicle != nullptr && drive != nullptr) drive->StartEmployeeVIPMiniGame(*vehicle, employee);
    if (vehicle != nullptr) vehicle->ResetDoor();
    if (InteractableShuttleTrigger* door = _shuttleTrigger.Get()) door->Reset();
    // Cleared so that the role is free for whichever employee enters the zone for the next trip.
    _activatorEmployee = nullptr;
  }
}

void ShuttleController::StartTimer(float seconds) {
  ShuttleUIElement* text = _shuttleUIElement.Get();
  if (text == nullptr) return;
  // The element may be hidden, so its object is activated before the countdown starts.
  text->GetGameObject().SetActive(true);
  text->StartTimer(seconds);
}

// Ends what could still act on this stop or its queue: movement tweens of queued VIPs, the gauge,
// the keyed boarding routine and then the component's own coroutines. The boarding routine is
// stopped by key because it was started through CoroutineController.
void ShuttleController::Dispose() {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  for (const auto& h : PassengerQueue)
    if (PassengerController* p = h.Get()) tweens.Kill(p->GetTransform());
  _gauge.Stop();
  if (CoroutineController::IsCoroutineRunning(ProcessRoutineKey())) {
    GetWorld().GetLog().Info("Stopping Routine with key " + ProcessRoutineKey());
    CoroutineController::StopCoroutine(ProcessRoutineKey());
  }
  StopAllCoroutines();
}

// Exposes the assignable references under their field names, after those of the base class; the
// boarding record is not among them, as it is kept in PlayerData.
void ShuttleController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_shuttleEntryPoint", _shuttleEntryPoint);
  engine::Field(v, "_fillImg", _fillImg);
  engine::Field(v, "_canvas", _canvas);
  engine::Field(v, "_passengerAcceptanceInteractionZoneCollider", _passengerAcceptanceInteractionZoneCollider);
  engine::Field(v, "_passengerAcceptanceInteractionZoneSprite", _passengerAcceptanceInteractionZoneSprite);
  engine::Field(v, "_shuttleEnteranceActivationZone", _shuttleEnteranceActivationZone);
  engine::Field(v, "_shuttleUIElement", _shuttleUIElement);
}

}  // namespace airport
