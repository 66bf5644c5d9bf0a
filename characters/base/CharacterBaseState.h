// One state of a character's state machine; one object per character and state, never shared.
#pragma once

namespace airport {

class CharacterStateController;

class CharacterBaseState {
 public:
  CharacterBaseState() = default;
  CharacterBaseState(const CharacterBaseState&) = delete;
  CharacterBaseState& operator=(const CharacterBaseState&) = delete;
  virtual ~CharacterBaseState() = default;

  virtual void EnterState(CharacterStateController& controller) = 0;
  virtual void ExitState(CharacterStateController& controller) = 0;
  virtual void StateUpdate(CharacterStateController& controller) = 0;
};

}  // namespace airport
