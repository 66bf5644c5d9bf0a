// The states every wander staff kind shares: a stroll to one random wander point and a sleep.
#pragma once

#include <memory>

#include "characters/staff/wander/State.h"
#include "characters/staff/wander/WanderEmployee.h"

namespace airport {

/// One of the employee's own states, named by its slot on WanderEmployee; read when the change
/// happens, so a state may name one made after it.
using StateSlot = std::unique_ptr<State> WanderEmployee::*;

/// Walks to one random wander point, then changes to the `idle` slot. With a `sleep` slot, tiring
/// on the way changes to it instead (the sleep state stops the walk).
class WanderState : public State {
 public:
  WanderState(WanderEmployee& employee, StateMachine& machine, StateSlot idle, StateSlot sleep)
      : State(employee, machine), _idle(idle), _sleep(sleep) {}
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

 private:
  StateSlot _idle;
  StateSlot _sleep;
  bool _isWandering = false;
};

/// Stops at once; changes to the `wake` slot once the employee is woken.
class SleepState : public State {
 public:
  SleepState(WanderEmployee& employee, StateMachine& machine, StateSlot wake) : State(employee, machine), _wake(wake) {}
  void Enter() override;
  void LogicUpdate() override;

 private:
  StateSlot _wake;
};

/// Tired (and with a `sleep` slot): changes to that state and says so; the caller's update then ends.
bool SleepIfTired(State& state, StateMachine& machine, StateSlot sleep);

/// The employee's wander walk, if any, stops where it is.
void StopWalkAtOnce(WanderEmployee& employee);

}  // namespace airport
