// The player's state machine and its idle, move and work states.
#pragma once

#include "characters/base/CharacterIdleState.h"
#include "characters/base/CharacterMoveState.h"
#include "characters/base/CharacterStateController.h"
#include "characters/base/CharacterWorkState.h"

namespace airport {

class PlayerController;

class PlayerStateController final : public CharacterStateController {
  ENGINE_COMPONENT(PlayerStateController, "PlayerStateController")

 public:
  PlayerStateController() = default;
  PlayerStateController(const PlayerStateController& other) : CharacterStateController(other) {}

  PlayerController* Player = nullptr;

  void Awake() override;

 protected:
  void InitializeStates() override;
};

/// Plays idle (its carrying variant while carrying).
class PlayerIdleState final : public CharacterIdleState {
 public:
  void EnterState(CharacterStateController& controller) override;
};

/// Runs: the base move tick, then the model faces the joystick. With the ginger claimed the player
/// rides it instead of playing "Running"; leaving gets off.
class PlayerMoveState final : public CharacterMoveState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController& controller) override;
  void StateUpdate(CharacterStateController& controller) override;
};

/// Operates the working building: on its ring, the ring pulsing, the building's player flag set.
/// Leaving clears the flag unless an employee works there, and the queue's waiting front grows angry.
class PlayerWorkState final : public CharacterWorkState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController& controller) override;
};

}  // namespace airport
