/*
 * Holds the stroll and sleep logic that the concrete staff states set up with slots of the
 * employee. A slot is resolved to a state only when needed, and a change takes effect inside the
 * call, so callers return right after it.
 */
#include "characters/staff/wander/SharedStates.h"

#include "characters/movement/WanderAIMovementController.h"

namespace airport {

bool SleepIfTired(State& state, StateMachine& machine, StateSlot sleep) {
  WanderEmployee& employee = state.wanderEmployee();
  if (sleep == nullptr || !employee.IsFatique()) return false;
  machine.ChangeState((employee.*sleep).get());
  return true;
}

void StopWalkAtOnce(WanderEmployee& employee) {
  if (WanderAIMovementController* movement = employee.GetWanderAIMovementController()) movement->StopAISuddenly();
}

void WanderState::Enter() {
  State::Enter();
  _isWandering = false;
}

void WanderState::LogicUpdate() {
  if (!IsStateUpdatable) return;
  if (SleepIfTired(*this, *stateMachine, _sleep)) return;
  if (_isWandering) return;
  WanderAIMovementController* movement = wanderEmployee().GetWanderAIMovementController();
  if (movement == nullptr) return;
  // Set before the walk is ordered: a callback run at once would exit this state, and setting the
  // flag afterwards would undo the reset in Exit.
  _isWandering = true;
  StateMachine* machine = stateMachine;
  State* idle = (wanderEmployee().*_idle).get();
  State* self = this;
  movement->Wander([machine, idle, self] {
    // An arrival reported after the employee has fallen asleep must not pull it back to idle.
    if (machine->CurrentState == self) machine->ChangeState(idle);
  });
}

void WanderState::Exit() {
  _isWandering = false;
  State::Exit();
}

void SleepState::Enter() {
  State::Enter();
  StopWalkAtOnce(wanderEmployee());
}

void SleepState::LogicUpdate() {
  if (!wanderEmployee().IsFatique()) stateMachine->ChangeState((wanderEmployee().*_wake).get());
}

}  // namespace airport
