/*
 * Drains a worker's stamina frame by frame until the worker falls asleep, and on waking grants a
 * boost for a limited time. Initialize ties the worker to an upgrade controller, reads the stamina
 * from it and starts the drain; later upgrades arrive through OnUpgradePropagated. The drain runs
 * in CoroutineController under a key made in Awake, so Awake must come before Initialize, while
 * the boost is a routine of the object itself. The two meet in _isFatique, which FallAsleep sets
 * and ResetFatique clears.
 */
#include "characters/staff/EmployeeController.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/feedback/FaceBehaviour.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/UpgradeLookup.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

// Takes over settings and the upgrade link only. Subscriptions, stamina state and component
// pointers are not copied; Awake finds the copy's own components.
EmployeeController::EmployeeController(const EmployeeController& other)
    : CharacterControllerBase(other),
      _boostSecond(other._boostSecond),
      _employeeRenderer(other._employeeRenderer),
      placementUpgradeController(other.placementUpgradeController) {}

void EmployeeController::Awake() {
  engine::GameObject& go = GetGameObject();
  employeeMovementController = go.GetComponentInChildren<EmployeeMovementController>(true);
  employeeAnimationController = go.GetComponentInChildren<EmployeeAnimationController>(true);
  _employeeModelController = go.GetComponentInChildren<EmployeeModelController>(true);
  _faceBehaviour = go.GetComponentInChildren<FaceBehaviour>(true);
  _emotionalBehaviour = go.GetComponentInChildren<EmotionalBehaviour>(true);
  // Each worker needs its own key: with a shared one, StartStaminaRoutine would find another
  // worker's routine running and start none.
  _employeeStaminaRoutineKey = "_employeeStaminaRoutineKeyStamina" + GetWorld().NewGuid();
  CharacterControllerBase::Awake();
}

void EmployeeController::OnEnable() {
  CharacterControllerBase::OnEnable();
  // Dropped first so that enabling again leaves a single subscription.
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { Dispose(); });
}

void EmployeeController::OnDisable() {
  CharacterControllerBase::OnDisable();
  // The boost is a routine of this object and ends with its activity.
  _employeeBoost = false;
  // OnEnable does not bring this subscription back; Initialize does.
  if (UpgradeController* upgrades = placementUpgradeController.Get())
    upgrades->UpgradePropagation.Remove(*this, &EmployeeController::OnUpgradePropagated);
  _levelDisposed.Disconnect();
}

void EmployeeController::Start() {
  // Covers a worker with no upgrade link yet. It only finds the controller: subscribing and
  // starting the drain are left to Initialize.
  if (!placementUpgradeController)
    placementUpgradeController = FindRelatedUpgrade(EmployeePlacement(), RestaurantType::None);
}

UpgradeController* EmployeeController::FindRelatedUpgrade(EmployeeType type, RestaurantType workingRestaurantType) {
  return FindUpgradeControllerFor(GetWorld(), type, workingRestaurantType);
}

// The cast picks the overload; a bare nullptr would fit both the restaurant and the store version
// and not compile.
void EmployeeController::Initialize(EmployeeType type) { Initialize(type, static_cast<RestaurantManager*>(nullptr)); }

void EmployeeController::Initialize(EmployeeType type, RestaurantManager* relatedRestaurantManager) {
  _isWorking = true;
  const EnvironmentController* environment = EnvironmentController::Instance();
  _employeeData = NewEmployeeData{type, environment != nullptr ? environment->ID() : std::string()};
  if (relatedRestaurantManager != nullptr) _relatedRestaurantManager = relatedRestaurantManager;
  const RestaurantType kind =
      relatedRestaurantManager != nullptr ? relatedRestaurantManager->GetRestaurantType() : RestaurantType::None;
  if (!placementUpgradeController) placementUpgradeController = FindRelatedUpgrade(type, kind);
  if (UpgradeController* upgrades = placementUpgradeController.Get()) {
    // Initialized again (a placement after a restart): one subscription still, so one disable ends it.
    upgrades->UpgradePropagation.Remove(*this, &EmployeeController::OnUpgradePropagated);
    upgrades->UpgradePropagation.Add(*this, &EmployeeController::OnUpgradePropagated);
  }
  ReadStamina();
  StartStaminaRoutine();
  if (relatedRestaurantManager != nullptr && _employeeModelController != nullptr)
    _employeeModelController->UpdateModelForRestaurant(relatedRestaurantManager->GetRestaurantBubbleType());
}

void EmployeeController::Initialize(EmployeeType type, StoreManager* relatedStoreManager) {
  _relatedStoreManager = relatedStoreManager;
  Initialize(type);
}

void EmployeeController::ReadStamina() {
  UpgradeController* upgrades = placementUpgradeController.Get();
  if (upgrades == nullptr) return;
  const std::optional<float> stamina = upgrades->GetUpgradeValue(UpgradeType::Stamina);
  // A value that is not a sane number of seconds keeps the stamina there is.
  if (stamina && *stamina >= 0.0f && *stamina <= 1.0e6f) _stamina = *stamina;
}

void EmployeeController::StartStaminaRoutine() {
  // A second loop would subtract from the same _currentStamina and drain it twice as fast.
  if (CoroutineController::IsCoroutineRunning(_employeeStaminaRoutineKey)) return;
  CoroutineController::StartCoroutine(StaminaRoutine(this), _employeeStaminaRoutineKey);
}

void EmployeeController::StopStaminaRoutine() {
  if (CoroutineController::IsCoroutineRunning(_employeeStaminaRoutineKey))
    CoroutineController::StopCoroutine(_employeeStaminaRoutineKey);
}

engine::Routine EmployeeController::StaminaRoutine(engine::Handle<EmployeeController> self) {
  co_yield engine::WaitForSeconds(FirstDrainDelay);
  // The worker can go during any wait, so the handle is tested again after each one. Stamina is
  // refilled once per waking spell: with 60 and frames of 0.02 s, sleep comes after about 3000
  // frames. Waking is noticed at the next poll, so the refill can lag by up to FatiquePollSeconds.
  while (self && self->_shouldCheckFatiqueRoutineContinue) {
    if (!self->_isFatique) self->_currentStamina = self->_stamina;
    while (self && !self->_isFatique) {
      co_yield engine::EndOfFrame();
      EmployeeController* employee = self.Get();
      if (employee == nullptr) co_return;
      employee->_currentStamina -= GeneralEngineDataUtility::DeltaTime;
      if (employee->_currentStamina <= 0) employee->FallAsleep();
    }
    while (self && self->_isFatique) co_yield engine::WaitForSeconds(FatiquePollSeconds);
  }
}

void EmployeeController::FallAsleep() {
  FatiqueReaction();
  _isFatique = true;
  if (_emotionalBehaviour != nullptr) _emotionalBehaviour->ToggleSleepEmoji(true);
}

void EmployeeController::FatiqueReaction() {
  // Without an animation controller the face stays as it is too; a placement with no sleeping pose
  // still gets the sleepy face.
  if (employeeAnimationController == nullptr) return;
  switch (EmployeePlacement()) {
    case EmployeeType::CheckInEmployee:
    case EmployeeType::LandingGateEmployee:
    case EmployeeType::ShuttleDriverEmployee: employeeAnimationController->PlaySleeping(); break;
    case EmployeeType::SecurityEmployee: employeeAnimationController->PlaySittingSleeping(); break;
    default: break;
  }
  if (_faceBehaviour != nullptr) _faceBehaviour->SwitchToSleepyFace();
}

void EmployeeController::ResetFatique() {
  _isFatique = false;
  if (_emotionalBehaviour != nullptr) _emotionalBehaviour->ToggleSleepEmoji(false);
  if (employeeAnimationController != nullptr) {
    if (EmployeePlacement() == EmployeeType::SecurityEmployee)
      employeeAnimationController->PlaySittingWorking();
    else
      employeeAnimationController->PlayStandingWorking();
  }
  if (QuestPropagation::EmployeeWeakUpPropagation.HasSubscribers()) QuestPropagation::EmployeeWeakUpPropagation.Raise();
  // The boost is ended by a routine on this object, so it is granted only while the object is
  // active.
  if (GetGameObject().ActiveInHierarchy()) {
    _employeeBoost = true;
    if (_emotionalBehaviour != nullptr) _emotionalBehaviour->PLayBoostFire();
    StartCoroutine(BoostRoutine(this));
  }
  if (_faceBehaviour != nullptr) _faceBehaviour->SwitchToHappyFace();
}

engine::Routine EmployeeController::BoostRoutine(engine::Handle<EmployeeController> self) {
  if (!self) co_return;
  co_yield engine::WaitForSeconds(self->_boostSecond);
  if (self) self->_employeeBoost = false;
}

void EmployeeController::OnUpgradePropagated(UpgradeBase& upgradeBase) {
  switch (upgradeBase.GetUpgradeType()) {
    case UpgradeType::Stamina: {
      const float value = upgradeBase.GetUpgradeValue();
      // Written as a negation so that NaN, which fails both comparisons, is turned away as well.
      if (!(value >= 0.0f && value <= 1.0e6f)) break;  // not a sane number of seconds: keep the stamina
      // Shifts what is left by the change, so time already spent stays spent: with 20 left of 60,
      // a new value of 90 gives 20 + 30 = 50. It needs the old _stamina, so it comes before the
      // assignment. At 0 or below nothing is added; the next refill uses the new value.
      if (_currentStamina > 0) _currentStamina += value - _stamina;
      _stamina = value;
      break;
    }
    case UpgradeType::WorkerSpeed:
      if (BuildingControllerBase* building = WorkingBuilding())
        building->InvokeAssignedEmployeeUpgradeInformationPropagation();
      break;
    case UpgradeType::None: break;
  }
}

void EmployeeController::Dispose() {
  // Stopped by its key, since it was started through CoroutineController and not on this object.
  StopStaminaRoutine();
  StopAllCoroutines();
  // The routine that would have cleared the flag has just been stopped.
  _employeeBoost = false;
  GetGameObject().SetActive(false);
}

void EmployeeController::ToggleVisibility(bool status) {
  // Only the drawing changes; the object stays active and stamina goes on draining.
  if (engine::Renderer* renderer = _employeeRenderer.Get()) renderer->SetEnabled(status);
}

void EmployeeController::VisitFields(engine::FieldVisitor& v) {
  CharacterControllerBase::VisitFields(v);
  engine::Field(v, "_boostSecond", _boostSecond);
  engine::Field(v, "_employeeRenderer", _employeeRenderer);
}

}  // namespace airport
