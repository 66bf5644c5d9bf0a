// The idle and move states of passengers (the idle state seats a passenger on a waiting seat).
#pragma once

#include "characters/base/CharacterIdleState.h"
#include "characters/base/CharacterMoveState.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Entering in a waiting area: the agent pauses, the sitting animation plays, the height is
/// remembered and the passenger slides onto the seat (0.25 s); otherwise the idle animation plays.
/// Leaving: the agent resumes, the passenger goes back under the level's root at the remembered
/// height (0 for one that never sat) and the seat tweens end.
class PassengerIdleState final : public CharacterIdleState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController& controller) override;
  void StateUpdate(CharacterStateController&) override {}

  [[nodiscard]] float InitialPosY() const { return _initialPosY; }

 private:
  engine::Tween _posTween;
  engine::Tween _rotTween;
  float _initialPosY = 0;
};

class PassengerMoveState final : public CharacterMoveState {
 public:
  void StateUpdate(CharacterStateController&) override {}
};

}  // namespace airport
