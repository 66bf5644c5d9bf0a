// The player's animations: runs instead of walking.
#pragma once

#include "characters/base/CharacterAnimationController.h"

namespace airport {

class PlayerAnimationController final : public CharacterAnimationController {
  ENGINE_COMPONENT(PlayerAnimationController, "PlayerAnimationController")

 public:
  PlayerAnimationController() = default;
  PlayerAnimationController(const PlayerAnimationController& other) = default;
  // Replaces the move animation with Running, so code that calls PlayMove needs no special case
  // for the player; the fade passed is 0.
  void PlayMove() override { SwitchAnimationState(Running, 0); }
};

}  // namespace airport
