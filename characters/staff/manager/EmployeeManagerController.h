// The staff manager of a manager station: while its station is active it walks to sleeping staff.
#pragma once

#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterStateController.h"
#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/wander/WanderEmployee.h"
#include "engine/core/Event.h"

namespace airport {

class EmployeeManagerStationBehaviour;

/// Wanders over the whole walkable area (search depth 10000) and samples its points again when a
/// building opens.
class EmployeeManagerMovementController final : public WanderAIMovementController {
  ENGINE_COMPONENT(EmployeeManagerMovementController, "EmployeeManagerMovementController")

 public:
  EmployeeManagerMovementController() = default;
  EmployeeManagerMovementController(const EmployeeManagerMovementController& other) = default;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _buildingActivated;
};

class EmployeeManagerAnimationController final : public CharacterAnimationController {
  ENGINE_COMPONENT(EmployeeManagerAnimationController, "EmployeeManagerAnimationController")

 public:
  EmployeeManagerAnimationController() = default;
  EmployeeManagerAnimationController(const EmployeeManagerAnimationController& other) = default;
};

class EmployeeManagerModelController final : public CharacterModelController {
  ENGINE_COMPONENT(EmployeeManagerModelController, "EmployeeManagerModelController")

 public:
  EmployeeManagerModelController() = default;
  EmployeeManagerModelController(const EmployeeManagerModelController& other) = default;
};

/// An idle state that plays idle and a move state; no work state.
class EmployeeManagerStateController final : public CharacterStateController {
  ENGINE_COMPONENT(EmployeeManagerStateController, "EmployeeManagerStateController")

 public:
  EmployeeManagerStateController() = default;
  EmployeeManagerStateController(const EmployeeManagerStateController& other) : CharacterStateController(other) {}

 protected:
  void InitializeStates() override;
};

/// Placed in the level under its station; never initialised as hired staff: it has no stamina
/// and never sleeps, and it does not follow the level's disposal.
class EmployeeManagerController final : public WanderEmployee {
  ENGINE_COMPONENT(EmployeeManagerController, "EmployeeManagerController")

 public:
  EmployeeManagerController() = default;
  EmployeeManagerController(const EmployeeManagerController& other) : WanderEmployee(other) {}

  void InitializeStateMachine() override;
  void InitializeWanderEmployee() override;
  /// Nothing: the manager stays with its station.
  void Dispose() override {}

  [[nodiscard]] EmployeeManagerStationBehaviour* GetManagerStationBehaviour() const {
    return _employeeManagerStationBehaviour;
  }
  void AssignTargetEmployee(EmployeeController* employee) { _targetEmployee = employee; }
  [[nodiscard]] EmployeeController* GetTargetEmployee() const { return _targetEmployee.Get(); }
  [[nodiscard]] EmployeeManagerMovementController* GetEmployeeManagerMovementController() const {
    return employeeManagerMovementController;
  }
  [[nodiscard]] EmployeeManagerAnimationController* GetEmployeeManagerAnimationController() const {
    return employeeManagerAnimationController;
  }

  bool IsBusy = false;

  void Awake() override;
  void OnEnable() override {}
  void OnDisable() override {}
  void Start() override;

 private:
  EmployeeManagerMovementController* employeeManagerMovementController = nullptr;
  EmployeeManagerAnimationController* employeeManagerAnimationController = nullptr;
  EmployeeManagerStationBehaviour* _employeeManagerStationBehaviour = nullptr;
  engine::Handle<EmployeeController> _targetEmployee;
};

}  // namespace airport
