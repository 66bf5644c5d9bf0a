// The one-sprite coin flight of the unlocked-area counter.
#pragma once

#include <functional>

#include "ui/hud/MovingCoinAnimator.h"

namespace airport {

/// Only the first coin of the list flies: from the start rectangle straight to the target's
/// position plus the offset in 1 s (ease InSine) after 0.2 s, game time; its arrival runs the
/// first callback. A Move while the sprite flies takes it over from the new start.
class UnlockedSpriteCoinAnimator final : public MovingCoinAnimator {
  ENGINE_COMPONENT(UnlockedSpriteCoinAnimator, "UnlockedSpriteCoinAnimator")

 public:
  /// `onLastCoinCollected` is not used.
  void Move(std::function<void()> onFirstCoinCollected = {}, std::function<void()> onLastCoinCollected = {}) override;
};

}  // namespace airport
