// The manager's states: look for a sleeping employee, walk to it until it is awake, or wander.
#pragma once

#include "characters/staff/wander/SharedStates.h"
#include "engine/core/Handle.h"

namespace airport {

class EmployeeController;
class EmployeeManagerController;
class EmployeeManagerStationBehaviour;

/// While the station is inactive the manager stays here, back at its station: entering again with
/// the station inactive (not the machine's first entry) sends it back when it is 3 units or more
/// away. With the station active a sleeping employee sends it to the slap state, else it wanders.
class WakeUpManagerIdleState final : public State {
 public:
  /// Distance (world units) from the station below which the manager does not walk back.
  static constexpr float ReturnDistance = 3.0f;

  using State::State;
  void Enter() override;
  void LogicUpdate() override;

  [[nodiscard]] bool IsReturningToStation() const { return _isReturnToStation; }

 private:
  void ReturnToStation();

  EmployeeManagerStationBehaviour* _empManagerStationBehaviour = nullptr;
  EmployeeManagerController* _employeeManagerController = nullptr;
  engine::Handle<EmployeeController> _targetEmployee;
  bool _isInit = true;
  bool _isReturnToStation = false;
};

/// Walks to where the sleeping target was when the state began; the manager's trigger wakes it on
/// contact. Back to idle when the station goes inactive or the target is awake (or gone).
class WakeUpManagerSlapState final : public State {
 public:
  using State::State;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

 private:
  engine::Handle<EmployeeController> _targetEmployee;
  EmployeeManagerController* _empManagerController = nullptr;
  EmployeeManagerStationBehaviour* _empManagerStationBehaviour = nullptr;
};

/// Walks to one random wander point, then idle.
class WakeUpManagerWanderState final : public WanderState {
 public:
  WakeUpManagerWanderState(WanderEmployee& employee, StateMachine& machine)
      : WanderState(employee, machine, &WanderEmployee::WakeUpManagerIdleState, nullptr) {}
};

/// Stops at once; back to idle once awake. The manager never tires, so its machine makes none.
class WakeUpManagerSleepState final : public SleepState {
 public:
  WakeUpManagerSleepState(WanderEmployee& employee, StateMachine& machine)
      : SleepState(employee, machine, &WanderEmployee::WakeUpManagerIdleState) {}
};

}  // namespace airport
