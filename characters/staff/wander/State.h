// The small state machine of the wander staff (manager, janitors, shelf staff) and its base state.
#pragma once

namespace airport {

class StateMachine;
class WanderEmployee;

/// One state of one employee's machine; made once with the employee and living as long as it.
/// Enter sets IsStateUpdatable and Exit clears it; a state's update does nothing while it is clear.
class State {
 public:
  State(WanderEmployee& employee, StateMachine& machine) : _wanderEmployee(&employee), stateMachine(&machine) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  virtual ~State() = default;

  virtual void Enter() { IsStateUpdatable = true; }
  virtual void HandleInput() {}
  virtual void LogicUpdate() {}
  virtual void PhysicsUpdate() {}
  virtual void Exit() { IsStateUpdatable = false; }

  [[nodiscard]] WanderEmployee& wanderEmployee() const { return *_wanderEmployee; }

  bool IsStateUpdatable = false;

 protected:
  WanderEmployee* _wanderEmployee;
  StateMachine* stateMachine;
};

/// A change runs the old state's Exit and the new one's Enter at once; changing to the state that
/// runs exits and re-enters it. The new state's first update comes with the owner's next frame.
class StateMachine {
 public:
  void Initialize(State* startingState) {
    CurrentState = LastState = startingState;
    if (startingState != nullptr) startingState->Enter();
  }
  void ChangeState(State* newState) {
    if (CurrentState != nullptr) CurrentState->Exit();
    LastState = CurrentState;
    CurrentState = newState;
    if (newState != nullptr) newState->Enter();
  }

  State* LastState = nullptr;
  State* CurrentState = nullptr;
};

}  // namespace airport
