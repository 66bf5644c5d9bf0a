// The default work state: moves the character onto its building's work spot and plays working.
#pragma once

#include "characters/base/CharacterBaseState.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Entering: at a security building the character sits (offset (0, 0.3, 0.3) on the working ring),
/// elsewhere it stands on the ring; it is parented under an active ring and tweened there in 0.25 s.
/// Leaving kills the tweens and puts the character back under the level's root, when a level exists.
class CharacterWorkState : public CharacterBaseState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController& controller) override;
  void StateUpdate(CharacterStateController&) override {}

 protected:
  engine::Tween _posTween;
  engine::Tween _rotTween;
};

}  // namespace airport
