// The default move state: plays the move animation and steps the movement part while the airport shows.
#pragma once

#include "characters/base/CharacterBaseState.h"

namespace airport {

/// During a mini-game the state ticks without moving and keeps its animation.
class CharacterMoveState : public CharacterBaseState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController&) override {}
  void StateUpdate(CharacterStateController& controller) override;
};

}  // namespace airport
