// The idle, move and work states of staff and pilots.
#pragma once

#include "characters/base/CharacterMoveState.h"
#include "characters/base/CharacterWorkState.h"

namespace airport {

/// Plays the character's idle animation.
class EmployeeIdleState : public CharacterBaseState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController&) override {}
  void StateUpdate(CharacterStateController&) override {}
};

class EmployeeMoveState : public CharacterMoveState {};

/// The base work state (working pose on the building's ring), then the ring's component is
/// switched off: an employee's building no longer pulses for the player.
class EmployeeWorkState : public CharacterWorkState {
 public:
  void EnterState(CharacterStateController& controller) override;
};

class PilotIdleState final : public EmployeeIdleState {};
class PilotMoveState final : public EmployeeMoveState {};
class PilotWorkState final : public EmployeeWorkState {};

}  // namespace airport
