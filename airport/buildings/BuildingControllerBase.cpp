/*
 * Runs the common life of an airport building: locked or open, who works it, how long each
 * passenger takes and which passengers wait. Initialize sets the saved state at level start, and
 * ActivateBuilding opens a locked building during play with its reports and animation.
 * AssignEmployee places a worker and raises an event that the building itself listens to, which
 * ends the player's turn at the spot and refreshes the process times. Work queries then choose
 * between employee and player. Delayed calls, tweens and event handlers hold handles, because the
 * building or employee may be destroyed before they run.
 */
#include "airport/buildings/BuildingControllerBase.h"

#include <algorithm>

#include "airport/buildings/BuildingPurchaseReports.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/game/InGameController.h"
#include "airport/stages/QueueManager.h"
#include "characters/base/CharacterStateController.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/upgrades/UpgradeController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/audio/PassengerProcessSoundBehaviour.h"

namespace airport {

namespace {
constexpr float kCountDelay = 1.0f;  // real seconds before a building counts in the total
// Does nothing for an unset or destroyed object, so the scene fields passed here may be left empty
// in content.
void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

// Copies the content fields and the two state flags only. The queue, the assigned employee, the
// event connections and the routine key are left at their defaults, so a copied building does not
// share passengers or subscriptions with its source. A new content field has to be added here as
// well as in VisitFields, or copies will lose it.
BuildingControllerBase::BuildingControllerBase(const BuildingControllerBase& other)
    : engine::Component(other),
      IsActivated(other.IsActivated),
      IsInUse(other.IsInUse),
      _activatedBuilding(other._activatedBuilding),
      _lockBuildingSprite(other._lockBuildingSprite),
      _lockBuildingPlatform(other._lockBuildingPlatform),
      _activationCollider(other._activationCollider),
      _activationCanvas(other._activationCanvas),
      _activatedModel(other._activatedModel),
      _targetRot(other._targetRot),
      _withInteractible(other._withInteractible),
      _interactionCollider(other._interactionCollider),
      _closedBuildingActivationZone(other._closedBuildingActivationZone),
      _openedBuildingActivationZone(other._openedBuildingActivationZone),
      collectibleBulkBehaviour(other.collectibleBulkBehaviour),
      _storeType(other._storeType),
      _isFreeBuilding(other._isFreeBuilding) {}

void BuildingControllerBase::Awake() {
  // The GUID gives each building its own key in CoroutineController, so stopping one building's
  // process leaves the others running.
  _processRoutineKey = "ProcessRoutineKey" + GetWorld().NewGuid();
  ShouldStageProcessRoutineContinue = true;
  _queueManager = GetGameObject().GetComponentInChildren<QueueManager>(true);
  _passengerProcessSound = GetWorld().FindObjectOfType<PassengerProcessSoundBehaviour>(true);
}

void BuildingControllerBase::OnEnable() {
  engine::Handle<BuildingControllerBase> self = this;
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (BuildingControllerBase* b = self.Get()) b->Dispose();
  });
  // Assigning an employee raises this event, and UpdatePerPassengerProcessIterationTime then reads
  // _assignedEmployee, so the employee must be stored before the event is raised.
  _upgradeChanged = AssignedEmployeeUpgradeInformationPropagation.Add([self] {
    if (BuildingControllerBase* b = self.Get()) {
      b->IsPlayerOnProcessing = false;  // once an employee is assigned the player no longer takes it
      b->_workSpotEntered.Disconnect();
      b->UpdatePerPassengerProcessIterationTime();
    }
  });
  engine::GameObject* spot = _openedBuildingActivationZone.Get();
  ActivationZoneBehaviour* zone = spot != nullptr ? spot->GetComponent<ActivationZoneBehaviour>() : nullptr;
  // The work spot is listened to only while nobody is assigned. The check is repeated at each
  // enabling, so a building that was disabled with an employee does not start taking the player
  // again.
  if (zone != nullptr && _assignedEmployee.Get() == nullptr)
    _workSpotEntered = zone->ZoneActivaterPropagation.Add([self](CharacterControllerBase* character) {
      if (BuildingControllerBase* b = self.Get()) b->OnCharacterEnterForProcess(character);
    });
}

// OnEnable makes all three connections anew, so leaving one open here would only let a disabled
// building go on reacting.
void BuildingControllerBase::OnDisable() {
  _levelDisposed.Disconnect();
  _upgradeChanged.Disconnect();
  _workSpotEntered.Disconnect();
}

BuildingInformation* BuildingControllerBase::GetBuildingInformation() const {
  return GetGameObject().GetComponent<BuildingInformation>();
}

BuildingType BuildingControllerBase::GetBuildingType() const {
  const BuildingInformation* info = GetBuildingInformation();
  return info != nullptr ? info->GetBuildingType() : BuildingType::None;
}

CollectibleBulkBehaviour* BuildingControllerBase::GetCollectibleBulkBehaviour() const {
  return collectibleBulkBehaviour.Get();
}

// Inactive children are searched too, because ActivateBuilding hides the ring and the activation
// pop has to find it again to show it.
WorkingCircleBehaviour* BuildingControllerBase::GetWorkingCircleBehaviour() const {
  return GetGameObject().GetComponentInChildren<WorkingCircleBehaviour>(true);
}

// The store type overrides the building's own type for missions, so a clothing store is reported
// as ClothingStore whatever its BuildingInformation says. None falls through to the normal type.
BuildingType BuildingControllerBase::MissionBuildingType() const {
  switch (_storeType) {
    case BuildingStoreType::FreeShop: return BuildingType::FreeShop;
    case BuildingStoreType::Clothing: return BuildingType::ClothingStore;
    case BuildingStoreType::None: break;
  }
  return GetBuildingType();
}

// Sets the starting state without the purchase reports, the mission signal or the pop. A free
// building counts as open whatever the saved status is.
void BuildingControllerBase::Initialize(bool currentStatus) {
  engine::Handle<BuildingControllerBase> self = this;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kCountDelay, [self] {
    // The check is made when the delay ends, so a building that was destroyed or hidden in the
    // meantime is not counted.
    if (BuildingControllerBase* b = self.Get(); b != nullptr && b->GetGameObject().ActiveInHierarchy())
      ++TotalBuildingCount;
  });
  if (currentStatus || _isFreeBuilding) {
    // The second argument tells listeners that the building was already open at the start;
    // ActivateBuilding passes false for one opened during play.
    BuildingActivated.Raise(GetBuildingType(), true);
    IncreaseActivatedBuildingCount();
  }
  IsActivated = currentStatus || _isFreeBuilding;
  SetShown(_activatedBuilding, IsActivated);
  SetShown(_closedBuildingActivationZone, !IsActivated);
  if (_lockBuildingSprite) {
    const engine::Canvas* canvas = _activationCanvas.Get();
    // The canvas must be enabled and its object active to count as shown. The lock sprite appears
    // only when the building is closed and no purchase canvas is visible, which includes a
    // building without a canvas.
    const bool canvasShown = canvas != nullptr && canvas->IsEnabled() && canvas->GetGameObject().ActiveInHierarchy();
    SetShown(_lockBuildingSprite, !canvasShown && !IsActivated);
  }
  SetShown(_lockBuildingPlatform, !IsActivated);
  if (CollectibleBulkBehaviour* pile = collectibleBulkBehaviour.Get()) pile->SetBuildingType(GetBuildingType());
}

// Free buildings are left out, so the count covers only those that had to be opened.
void BuildingControllerBase::IncreaseActivatedBuildingCount() {
  if (_isFreeBuilding) return;
  engine::Debug::Log("Activated building " + GetGameObject().Name());
  ++ActivatedBuildingCount;
}

// A second call returns at once, so a building is counted and reported one time. BuildingActivated
// is raised before IsActivated changes, so its listeners still see the building as closed. The
// count goes up before the purchase is reported.
void BuildingControllerBase::ActivateBuilding() {
  if (IsActivated) return;
  BuildingActivated.Raise(GetBuildingType(), false);
  BuildingPurchaseReports::CheckInterstitial();
  IncreaseActivatedBuildingCount();
  BuildingPurchaseReports::ReportPurchase(*this);
  SetShown(_activatedBuilding, true);
  SetShown(_closedBuildingActivationZone, false);
  SetShown(_lockBuildingPlatform, false);
  // The ring stays hidden during the pop, and PlayActivationPop shows it again.
  if (WorkingCircleBehaviour* ring = GetWorkingCircleBehaviour()) ring->GetGameObject().SetActive(false);
  IsActivated = true;
  PlayActivationPop();
  BuildingPurchaseReports::SignalMission(MissionBuildingType(), GetBuildingInformation());
}

void BuildingControllerBase::PlayPassengerProcessSound() const {
  if (PassengerProcessSoundBehaviour* sound = _passengerProcessSound.Get()) sound->PlayPlayerPassengerProcessSound();
}

void BuildingControllerBase::PlayActivationPop() {
  engine::GameObject* model = _activatedModel.Get();
  if (model == nullptr) {
    // Without a model to pop the ring comes back at once, so the opened building can be worked.
    if (WorkingCircleBehaviour* ring = GetWorkingCircleBehaviour(); ring != nullptr && _withInteractible)
      ring->GetGameObject().SetActive(true);
    if (engine::Collider* c = _interactionCollider.Get()) c->SetEnabled(true);
    return;
  }
  engine::Transform& t = model->GetTransform();
  engine::Handle<BuildingControllerBase> self = this;
  // The model rises by 1 and returns, so from a height of 2 it goes to 3 and back to 2. Two loops
  // of 0.405 seconds take 0.81 seconds, and only then do the ring, the particle and the
  // interaction collider come. The rotation below takes 0.9 seconds, so it ends slightly after the
  // building can be used.
  engine::TweenLocalMoveY(t, t.LocalPosition().y + 1.0f, 0.405f)
      .SetEase(engine::Ease::OutCubic)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        BuildingControllerBase* b = self.Get();
        if (b == nullptr) return;
        if (WorkingCircleBehaviour* ring = b->GetWorkingCircleBehaviour(); ring != nullptr && b->_withInteractible)
          ring->GetGameObject().SetActive(true);
        b->SpawnActivationParticle();
        if (engine::Collider* c = b->_interactionCollider.Get()) c->SetEnabled(true);
      });
  engine::TweenLocalRotate(t, _targetRot, 0.45f).SetEase(engine::Ease::OutQuint).SetLoops(2, engine::LoopType::Yoyo);
}

// The particle and its spawn point are read from the closed zone, which ActivateBuilding has
// already hidden. If either is missing, nothing is spawned.
void BuildingControllerBase::SpawnActivationParticle() {
  engine::GameObject* zoneObject = _closedBuildingActivationZone.Get();
  const ActivationZoneBehaviour* zone =
      zoneObject != nullptr ? zoneObject->GetComponent<ActivationZoneBehaviour>() : nullptr;
  const engine::GameObject* particle = zone != nullptr ? zone->_activationParticle.Get() : nullptr;
  const engine::GameObject* point = zone != nullptr ? zone->_particleSpawnPoint.Get() : nullptr;
  if (particle == nullptr || point == nullptr) return;
  const engine::Transform& at = point->GetTransform();
  engine::GameObject& copy = GetWorld().Instantiate(*particle, at.Position(), at.Rotation());
  // Instantiate is given only position and rotation, so the spawn point's scale is applied
  // separately.
  copy.GetTransform().SetLocalScale(at.LocalScale());
}

// The lock sprite is the opposite of the canvas and collider: it shows when the building cannot be
// bought yet.
void BuildingControllerBase::ToggleActivationElements(bool isEnabled) {
  if (engine::Canvas* canvas = _activationCanvas.Get()) canvas->SetEnabled(isEnabled);
  if (engine::Collider* collider = _activationCollider.Get()) collider->SetEnabled(isEnabled);
  SetShown(_lockBuildingSprite, !isEnabled);
}

void BuildingControllerBase::RegisterPassengerToQueue(PassengerController* passenger) {
  PassengerQueue.emplace_back(passenger);
}

// Every entry for this passenger is removed, so one queued twice leaves completely. The mission
// signal is sent whether or not an entry was found.
void BuildingControllerBase::RemovePassengerFromQueue(PassengerController* passenger) {
  std::erase_if(PassengerQueue, [passenger](const auto& h) { return h.Get() == passenger; });
  if (QuestPropagation::PassengerProgressPropagation.HasSubscribers())
    QuestPropagation::PassengerProgressPropagation.Raise(MissionBuildingType());
}

// The process routine is kept in CoroutineController under this building's key, so it is stopped
// there in addition to the component's own coroutines.
void BuildingControllerBase::Dispose() {
  StopAllCoroutines();
  if (CoroutineController::IsCoroutineRunning(_processRoutineKey))
    CoroutineController::StopCoroutine(_processRoutineKey);
}

EmployeeController* BuildingControllerBase::AssignedEmployee() const { return _assignedEmployee.Get(); }

// With either flag set, being assigned is enough, even if the employee is still walking to the
// spot. With both false the employee must also be ready for work.
bool BuildingControllerBase::IsEmployeeOnProcessing(bool checkForHire, bool checkForSpawn) const {
  if (_assignedEmployee == nullptr) return false;
  return checkForHire || checkForSpawn || IsEmployeeReadyForWork;
}

// A tired employee does not count as working, but the player can still keep the building going.
// The employee is dereferenced only after the first test has shown that one is assigned.
bool BuildingControllerBase::IsWorked() const {
  return IsPlayerOnProcessing || (IsEmployeeOnProcessing(false, false) && !_assignedEmployee->IsFatique());
}

// A ready employee's time takes precedence over the player's, and the boosted time is used while
// that employee is boosted.
float BuildingControllerBase::ChosenProcessWait() const {
  if (IsEmployeeOnProcessing(false, false))
    return _assignedEmployee->EmployeeBoost() ? _boostEmployeeProcessIterationTime : _employeeProcessIterationTime;
  return _playerProcessIterationTime;
}

namespace {
constexpr float kReplacedWorkDelay = 0.5f;  // real seconds before a re-placed employee works

// Roles that are not switched to a work state when placed again: they work away from the spot.
bool WorksAwayFromSpot(EmployeeType type) {
  switch (type) {
    case EmployeeType::BurgerCleanerEmployee:
    case EmployeeType::CoffeeCleanerEmployee:
    case EmployeeType::FreeShopShelfEmployee:
    case EmployeeType::ClothingStoreShelfEmployee:
    case EmployeeType::ShuttleDriverEmployee: return true;
    default: return false;
  }
}

void SwitchToWork(EmployeeController& employee) {
  if (CharacterStateController* states = employee.GetCharacterStateController()) states->SwitchToWorkState();
}
}  // namespace

// A newly hired employee walks to the spot, while one placed again is moved there directly and
// switched to work after a short delay. A null employee leaves the current assignment as it is.
void BuildingControllerBase::AssignEmployee(EmployeeController* employee, bool isFirstTime) {
  if (employee == nullptr) return;
  engine::GameObject* spot = _openedBuildingActivationZone.Get();
  if (isFirstTime) {
    if (GetGameObject().ActiveInHierarchy()) StartCoroutine(HiredEmployeeWalkRoutine(this, employee));
  } else if (spot != nullptr) {
    if (EmployeeMovementController* movement = employee->GetEmployeeMovementController())
      movement->Warp(spot->GetTransform().Position());
  }
  _assignedEmployee = employee;
  employee->SetWorkingBuilding(this);
  InvokeAssignedEmployeeUpgradeInformationPropagation();
  if (!isFirstTime && !WorksAwayFromSpot(employee->EmployeePlacement())) {
    engine::Handle<EmployeeController> placed = employee;
    engine::TweenSystem::Of(GetWorld()).DelayedCall(kReplacedWorkDelay, [placed] {
      if (EmployeeController* e = placed.Get()) SwitchToWork(*e);
    });
  }
}

void BuildingControllerBase::SetEmployeeReadyAtSpot(EmployeeController& employee) {
  // Cleaners, shelf staff and drivers work away from the spot: their own loops move them.
  if (!WorksAwayFromSpot(employee.EmployeePlacement())) SwitchToWork(employee);
  IsEmployeeReadyForWork = true;
}

// Both objects are held as handles and checked again after each wait, since either may be
// destroyed during the walk. Without a spot, a movement controller or an agent there is nothing to
// walk with, so the employee is ready at once.
engine::Routine BuildingControllerBase::HiredEmployeeWalkRoutine(engine::Handle<BuildingControllerBase> self,
                                                                 engine::Handle<EmployeeController> employee) {
  if (!self || !employee) co_return;
  engine::GameObject* spot = self->_openedBuildingActivationZone.Get();
  EmployeeMovementController* movement = employee->GetEmployeeMovementController();
  if (spot == nullptr || movement == nullptr || movement->Agent() == nullptr) {
    self->SetEmployeeReadyAtSpot(*employee);
    co_return;
  }
  movement->MoveToPoint(spot->GetTransform().Position());
  for (;;) {
    if (!self || !employee) co_return;
    engine::PathAgent* agent = employee->GetEmployeeMovementController()->Agent();
    // A path still being computed does not count as arrival. Losing the agent on the way does, so
    // the employee cannot be left waiting forever.
    if (agent == nullptr || (!agent->PathPending() && agent->ReachedEndOfPath())) break;
    co_yield engine::EndOfFrame();
  }
  self->SetEmployeeReadyAtSpot(*employee);
}

void BuildingControllerBase::InvokeAssignedEmployeeUpgradeInformationPropagation() {
  if (AssignedEmployeeUpgradeInformationPropagation.HasSubscribers())
    AssignedEmployeeUpgradeInformationPropagation.Raise();
}

void BuildingControllerBase::OnCharacterEnterForProcess(bool isPlayer) {
  if (isPlayer && !IsEmployeeOnProcessing(false, false)) IsPlayerOnProcessing = true;
}

// The cast fails for anyone but the player, and for null. This overload only tells the player
// which building to work; IsPlayerOnProcessing is set by the other one.
void BuildingControllerBase::OnCharacterEnterForProcess(CharacterControllerBase* character) {
  auto* player = dynamic_cast<PlayerController*>(character);
  if (player == nullptr || IsEmployeeOnProcessing(false, false)) return;
  player->SetWorkingBuilding(this);
}

void BuildingControllerBase::UpdatePerPassengerProcessIterationTime() {
  if (_assignedEmployee == nullptr) return;
  EmployeeController* employee = _assignedEmployee.Get();
  UpgradeController* upgrade = employee->PlacementUpgradeController();
  if (upgrade == nullptr) {
    upgrade = employee->FindRelatedUpgrade(employee->EmployeePlacement(), RestaurantType::None);
    // The upgrade that was found is stored on the employee, so later updates skip the search.
    employee->SetPlacementUpgradeController(upgrade);
  }
  if (upgrade == nullptr) return;
  const std::optional<float> seconds = upgrade->GetUpgradeValue(UpgradeType::WorkerSpeed);
  // An upgrade value outside a sane range (or not a number) keeps the current waits.
  if (!seconds || !(*seconds > 0.0f && *seconds <= 60.0f)) return;
  _employeeProcessIterationTime = *seconds;
  _boostEmployeeProcessIterationTime = *seconds / kBoostFactor;
}

// Ten times the current frame time, so at 0.02 seconds per frame the poll wait is 0.2 seconds, and
// it grows when frames get slower.
float BuildingControllerBase::PollSeconds() { return 10.0f * GeneralEngineDataUtility::DeltaTime; }

// A count of zero or less spawns nothing. Each ticket starts from the same point and is given this
// building's pile, which may be null.
void BuildingControllerBase::SpawnTickets(engine::Vector3 from, int count) const {
  CollectibleManager* collect = CollectibleManager::Instance();
  if (collect == nullptr) return;
  for (int i = 0; i < count; ++i) collect->SpawnCollectible(from, collectibleBulkBehaviour.Get());
}

// The strings are the names used in content and must stay as they are even where the member is
// called differently, as with the two activation zones. IsActivated is not read from content,
// because Initialize works it out.
void BuildingControllerBase::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  engine::Field(v, "_activatedBuilding", _activatedBuilding);
  engine::Field(v, "_lockBuildingSprite", _lockBuildingSprite);
  engine::Field(v, "_lockBuildingPlatform", _lockBuildingPlatform);
  engine::Field(v, "_activationCollider", _activationCollider);
  engine::Field(v, "_activationCanvas", _activationCanvas);
  engine::Field(v, "_activatedModel", _activatedModel);
  engine::Field(v, "_targetRot", _targetRot);
  engine::Field(v, "_withInteractible", _withInteractible);
  engine::Field(v, "_interactionCollider", _interactionCollider);
  engine::Field(v, "ClosedBuildingActivationZone", _closedBuildingActivationZone);
  engine::Field(v, "OpenedBuildingActivationZone", _openedBuildingActivationZone);
  engine::Field(v, "collectibleBulkBehaviour", collectibleBulkBehaviour);
  engine::Field(v, "_storeType", _storeType);
  engine::Field(v, "_isFreeBuilding", _isFreeBuilding);
  engine::Field(v, "IsInUse", IsInUse);
}

}  // namespace airport
