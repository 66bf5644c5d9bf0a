// The janitor of a restaurant: cleans its dirty tables, nearest first, and strolls between jobs.
#pragma once

#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/wander/WanderEmployee.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/TableCleaner.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace airport {

class RestaurantManager;
class TableController;

/// Wanders near where it starts (search depth 10) and samples its points again when a table opens.
class JanitorMovementController final : public WanderAIMovementController {
  ENGINE_COMPONENT(JanitorMovementController, "JanitorMovementController")

 public:
  JanitorMovementController() = default;
  JanitorMovementController(const JanitorMovementController& other) = default;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _tableActivated;
};

class JanitorAnimationController final : public EmployeeAnimationController {
  ENGINE_COMPONENT(JanitorAnimationController, "JanitorAnimationController")

 public:
  JanitorAnimationController() = default;
  JanitorAnimationController(const JanitorAnimationController& other) = default;
};

/// Hired into a restaurant (EmployeeController::Initialize with the restaurant); its machine starts
/// in the restaurant idle state 1 s of real time after its first frame. It tires and is woken like
/// all staff; a janitor that tires on the way to a table stops where it is and, once woken, looks
/// for the nearest dirty table again.
class JanitorController final : public WanderEmployee {
  ENGINE_COMPONENT(JanitorController, "JanitorController")

 public:
  JanitorController() = default;
  JanitorController(const JanitorController& other) : WanderEmployee(other) {}

  void InitializeStateMachine() override;
  void InitializeWanderEmployee() override;

  void AssignDirtyTable(TableController* table);
  [[nodiscard]] TableController* GetAssignedDirtyTable() const;
  /// The restaurant taken from the employee's record when the janitor starts.
  [[nodiscard]] RestaurantManager* GetRestaurantManager() const { return _restaurantManager; }
  [[nodiscard]] JanitorMovementController* GetJanitorMovementController() const { return _movement; }
  [[nodiscard]] JanitorAnimationController* GetJanitorAnimationController() const { return _animation; }

  void Start() override;

 private:
  JanitorMovementController* _movement = nullptr;
  JanitorAnimationController* _animation = nullptr;
  RestaurantManager* _restaurantManager = nullptr;
  engine::Handle<TableController> _assignedDirtyTable;
};

/// The janitor's contact collider: a table's cleaning zone counts it as a cleaner (a sleeping
/// janitor alone makes no progress there).
class JanitorTrigger final : public CharacterTrigger, public TableCleaner {
  ENGINE_COMPONENT(JanitorTrigger, "JanitorTrigger")

 public:
  JanitorTrigger() = default;
  JanitorTrigger(const JanitorTrigger& other) : CharacterTrigger(other), TableCleaner(other) {}

  [[nodiscard]] JanitorController* GetJanitorController() const { return _janitorController.Get(); }
  [[nodiscard]] bool IsCleanerFatigued() const override;
  [[nodiscard]] CharacterControllerBase* CleanerCharacter() const override;

  void Awake() override;

 private:
  engine::Handle<JanitorController> _janitorController;
};

}  // namespace airport
