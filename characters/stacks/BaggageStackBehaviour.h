// The player's baggage stack: each bag keeps the texture variant of the bag collected, and bags are
// thrown to the baggage drop point.
#pragma once

#include <cstdint>
#include <functional>

#include "characters/stacks/TailStackBehaviour.h"

namespace airport {

/// Its pieces carry a BaggageCollectibleBehaviour for the texture variant. The count carried is
/// `PlayerData.CollectedBaggageAmount` (raised per landed bag, cleared by the drop point).
class BaggageStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(BaggageStackBehaviour, "BaggageStackBehaviour")

 public:
  /// The length of a bag's slide from the drop point's jump target to its last place, scaled seconds.
  static constexpr float kSlideDur = 2.0f;

  /// Gives the newest piece the texture variant `offsetY` of the bag just collected, while the
  /// stack is still below its capacity.
  void UpdateBaggageTextureOffset(float offsetY);
  /// Throws the top bag to `jumpPos` (height 1, JumpTweenDur), runs `onJumpComplete`, slides it to
  /// `lastPos` in kSlideDur, then runs `onBaggageMoveComplete(lastPos)` and hides it. Nothing on an
  /// empty stack.
  void DecreaseStackForDropPoint(engine::Vector3 jumpPos, engine::Vector3 lastPos, std::function<void()> onJumpComplete,
                                 std::function<void(engine::Vector3)> onBaggageMoveComplete);
  /// Throws every bag shown now, one each kThrowInterval of scaled time, then runs
  /// `onLastJumpComplete` one interval after the last throw (before the bags arrive).
  void DecreaseAllStack(engine::Vector3 jumpPos, engine::Vector3 lastPos, std::function<void()> onMovementComplete,
                        std::function<void()> onLastJumpComplete,
                        std::function<void(engine::Vector3)> onBaggageMoveComplete);
  using TailStackBehaviour::DecreaseAllStack;
  /// Redraws from `PlayerData.CollectedBaggageAmount`; each bag shown is prepared (its variant
  /// picked the first time).
  void Restore() override;
  /// The texture variant of piece `index` (0 when it has no bag component).
  [[nodiscard]] float PieceOffset(std::int32_t index) const;
};

}  // namespace airport
