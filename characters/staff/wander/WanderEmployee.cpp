/*
 * Starts a wandering employee's state machine a fixed delay after its first frame, then runs the
 * current state once per frame, after the base controller's update.
 */
#include "characters/staff/wander/WanderEmployee.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void WanderEmployee::Start() {
  EmployeeController::Start();
  StartWanderMachineLater();
}

void WanderEmployee::StartWanderMachineLater() {
  // The delayed call keeps only a handle, so an employee that is gone by then is skipped.
  engine::Handle<WanderEmployee> self = this;
  _machineStart = engine::TweenSystem::Of(GetWorld()).DelayedCall(StateMachineDelay, [self] {
    WanderEmployee* employee = self.Get();
    if (employee == nullptr) return;
    employee->InitializeWanderEmployee();
    employee->InitializeStateMachine();
  });
}

void WanderEmployee::Update() {
  EmployeeController::Update();
  if (_isStateMachineInitialized && _wanderStateMachine.CurrentState != nullptr)
    _wanderStateMachine.CurrentState->LogicUpdate();
}

}  // namespace airport
