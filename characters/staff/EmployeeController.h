// A hired member of staff: its record, upgrade link, stamina and sleep, the wake-up boost, disposal.
#pragma once

#include <string>

#include "characters/base/CharacterControllerBase.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "economy/upgrades/UpgradeController.h"
#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "playerdata/records/NewEmployeeData.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace airport {

class EmotionalBehaviour;
class EmployeeAnimationController;
class EmployeeModelController;
class EmployeeMovementController;
class FaceBehaviour;
class RestaurantManager;
class StoreManager;
class UpgradeBase;

/// Stamina (seconds of scaled game time) is the Stamina track of the role's upgrade controller.
/// Initialize starts the stamina routine (a keyed routine of the scheduler that goes on while the
/// object is inactive): 5 s later the stamina is refilled and drains by the frame time, serving or
/// not; at 0 the employee falls asleep at its post (IsFatique) and does no work until a touch of
/// the player or an active manager calls ResetFatique. The refill after waking comes at the next
/// half-second poll. Waking also boosts it for `_boostSecond` seconds (EmployeeBoost), a routine
/// of the employee's own object.
class EmployeeController : public CharacterControllerBase {
  ENGINE_COMPONENT(EmployeeController, "EmployeeController")

 public:
  /// Seconds after Initialize before the first drain.
  static constexpr float FirstDrainDelay = 5.0f;
  /// Seconds between the tests of a sleeping employee.
  static constexpr float FatiquePollSeconds = 0.5f;

  EmployeeController() = default;
  EmployeeController(const EmployeeController& other);

  /// Starts a hired employee of the airport stages (or the shuttles): its record with the current
  /// airport's id, its upgrade link and stamina, the stamina routine.
  void Initialize(EmployeeType type);
  /// The same for restaurant staff: keeps the restaurant (GetRelatedRestaurant), takes the upgrade
  /// controller of the restaurant's kind and dresses the model for the restaurant's bubble kind.
  /// A null restaurant is the stage form.
  void Initialize(EmployeeType type, RestaurantManager* relatedRestaurantManager);
  /// The same for store staff: keeps the store (GetRelatedStore); the upgrade controller is the
  /// role's (no restaurant kind) and the model is left as it is.
  void Initialize(EmployeeType type, StoreManager* relatedStoreManager);
  /// The store a store employee belongs to; null for others.
  [[nodiscard]] StoreManager* GetRelatedStore() const { return _relatedStoreManager; }
  /// The restaurant a restaurant employee belongs to; null for others.
  [[nodiscard]] RestaurantManager* GetRelatedRestaurant() const { return _relatedRestaurantManager; }
  /// The first scene upgrade controller of the role's kind (restaurant kinds by
  /// `workingRestaurantType`); none for roles with no upgrades (pilot, none).
  UpgradeController* FindRelatedUpgrade(EmployeeType type, RestaurantType workingRestaurantType);
  /// A track of the upgrade controller rose a level (subscribed from Initialize until disabled).
  /// Stamina: the stamina left grows by the increase of the value read now (a sleeping employee
  /// stays asleep). WorkerSpeed: the working building re-reads its waits.
  void OnUpgradePropagated(UpgradeBase& upgradeBase);
  /// Wakes the employee: working pose, mission signal, the boost, happy face.
  void ResetFatique();
  /// The sleeping pose by role (check-in, gate and shuttle staff standing, security sitting) and
  /// the sleepy face; nothing without an animation part.
  void FatiqueReaction();
  /// Level disposal (subscribed while enabled): stops the stamina routine and the boost, then
  /// deactivates the object.
  virtual void Dispose();

  [[nodiscard]] EmployeeType EmployeePlacement() const { return _employeeData.employeePlacement; }
  [[nodiscard]] const NewEmployeeData& EmployeeData() const { return _employeeData; }
  /// Called after a hire; does nothing.
  void Run() {}
  void SetBusy() { _isWorking = true; }
  void SetResponsibleBuilding(BuildingControllerBase* building) { SetWorkingBuilding(building); }
  /// Shows or hides the body's renderer when one is set.
  void ToggleVisibility(bool status);

  [[nodiscard]] bool IsFatique() const { return _isFatique; }
  [[nodiscard]] bool IsWorking() const { return _isWorking; }
  /// True while the wake-up boost lasts; buildings then use their boosted wait.
  [[nodiscard]] bool EmployeeBoost() const { return _employeeBoost; }
  /// Full stamina and stamina left, seconds.
  [[nodiscard]] float Stamina() const { return _stamina; }
  [[nodiscard]] float CurrentStamina() const { return _currentStamina; }
  [[nodiscard]] float BoostSecond() const { return _boostSecond; }
  [[nodiscard]] const std::string& EmployeeStaminaRoutineKey() const { return _employeeStaminaRoutineKey; }

  /// The upgrade controller of the role; looked up when the employee starts or is initialised.
  [[nodiscard]] UpgradeController* PlacementUpgradeController() const { return placementUpgradeController.Get(); }
  void SetPlacementUpgradeController(UpgradeController* controller) { placementUpgradeController = controller; }

  [[nodiscard]] EmployeeMovementController* GetEmployeeMovementController() const { return employeeMovementController; }
  [[nodiscard]] EmployeeAnimationController* GetEmployeeAnimationController() const {
    return employeeAnimationController;
  }
  [[nodiscard]] EmployeeModelController* GetEmployeeModelController() const { return _employeeModelController; }
  [[nodiscard]] FaceBehaviour* GetFaceBehaviour() const { return _faceBehaviour; }
  [[nodiscard]] EmotionalBehaviour* GetEmotionalBehaviour() const { return _emotionalBehaviour; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// The upgrade controller of the role is set in the template or looked up.
  /// Seconds of the wake-up boost (content).
  float _boostSecond = 10;
  /// The body's renderer, switched by ToggleVisibility (content, optional).
  engine::Handle<engine::Renderer> _employeeRenderer;

 protected:
  /// Starts the stamina routine under its key unless it runs.
  void StartStaminaRoutine();
  void StopStaminaRoutine();
  /// Reads the full stamina from the upgrade controller (kept when it has no stamina track).
  void ReadStamina();
  void SetEmployeeData(NewEmployeeData data) { _employeeData = std::move(data); }

  NewEmployeeData _employeeData;
  EmployeeMovementController* employeeMovementController = nullptr;  ///< parts of the object or its children
  EmployeeAnimationController* employeeAnimationController = nullptr;
  EmployeeModelController* _employeeModelController = nullptr;
  FaceBehaviour* _faceBehaviour = nullptr;
  EmotionalBehaviour* _emotionalBehaviour = nullptr;
  engine::Handle<UpgradeController> placementUpgradeController;
  StoreManager* _relatedStoreManager = nullptr;            ///< a level object; the level outlives its staff
  RestaurantManager* _relatedRestaurantManager = nullptr;  ///< likewise

 private:
  static engine::Routine StaminaRoutine(engine::Handle<EmployeeController> self);
  static engine::Routine BoostRoutine(engine::Handle<EmployeeController> self);
  void FallAsleep();

  bool _employeeBoost = false;
  float _stamina = 0;
  float _currentStamina = 0;
  bool _shouldCheckFatiqueRoutineContinue = true;
  bool _isFatique = false;
  bool _isWorking = false;
  std::string _employeeStaminaRoutineKey;
  engine::Connection _levelDisposed;
};

}  // namespace airport
