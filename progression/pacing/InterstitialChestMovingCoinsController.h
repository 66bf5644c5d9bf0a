// The coins of the interstitial chest: from a point on screen to the display's ticket counter,
// with the chest's reward paid as they start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace airport {

class InGamePanel;
class MovingCoinAnimator;

/// Placed in the main scene's display; the chest manager finds it by type.
class InterstitialChestMovingCoinsController final : public engine::Component {
  ENGINE_COMPONENT(InterstitialChestMovingCoinsController, "InterstitialChestMovingCoinsController")

 public:
  /// The display's count-up delay while the chest pays (seconds).
  static constexpr float kCounterDelay = 1.75f;

  /// The animator starts at `_initialTransform` and flies to the display's ticket counter.
  void Initialize();
  /// Pays a tenth of the reference price (the display counting up 1.75 s late), then the coins fly.
  void Move();
  /// The start point's anchored position.
  void SetInitialPos(engine::Vector2 targetPos);

  /// floor(reference price / 10).
  [[nodiscard]] static std::int32_t RewardFor(std::int32_t referencePrice) { return referencePrice / 10; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<MovingCoinAnimator> _movingCoinAnimator;
  engine::Handle<InGamePanel> _inGamePanel;
  engine::Handle<engine::RectTransform> _initialTransform;
};

}  // namespace airport
