// The coin flight that makes a reward visible: a burst out of a start point, then one coin after
// the other into a target, with callbacks on the first and the last arrival.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace airport {

/// The coins are the animator's children listed in `_coins`, inactive between flights. Coin i
/// bursts to a random local point within 150 units in 0.5 s after 0.05 x (i + 1) s, then flies to
/// the target's position plus the offset in 1 s (ease InSine) after 0.2 s; the last of n coins
/// arrives 1.7 + 0.05 x n s after Move. Game time. A Move while a flight is under way stops that
/// flight (its callbacks never run) and starts again from its own start.
class MovingCoinAnimator : public engine::Component {
  ENGINE_COMPONENT(MovingCoinAnimator, "MovingCoinAnimator")

 public:
  static constexpr int kBurstRange = 150;
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kBurstStagger = 0.05f;
  static constexpr float kFlightDelay = 0.2f;
  static constexpr float kFlightSeconds = 1.0f;

  ~MovingCoinAnimator() override = default;

  /// Runs the flight; either callback may be empty (the coins fly all the same). A single coin
  /// raises the first arrival, then the last.
  virtual void Move(std::function<void()> onFirstCoinCollected = {}, std::function<void()> onLastCoinCollected = {});
  /// Every coin back to local position zero and scale one.
  void ResetCoins();
  void SetTargetPosition(engine::GameObject* target) { _targetPosition = target; }
  void SetInitialTransform(engine::RectTransform* rectTransform) { _initialTransform = rectTransform; }
  /// 1 once a flight has begun, else 0.
  [[nodiscard]] float GetDuration() const { return duration; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

  std::vector<engine::Handle<engine::GameObject>> _coins;
  engine::Handle<engine::GameObject> _targetPosition;
  float duration = 0;
  engine::Handle<engine::RectTransform> _initialTransform;
  engine::Vector3 _targetPositionOffset{};

 protected:
  /// Stops every coin's tweens and places the animator at the start rectangle.
  void BeginFlight();
  /// The point the coins fly to.
  [[nodiscard]] engine::Vector3 TargetPoint() const;
  /// Flies `coin` to the target after the flight delay; `arrived` runs when it is there.
  void FlyToTarget(engine::GameObject& coin, std::function<void()> arrived);
  /// Deactivates the coin and stops its tweens.
  void Land(engine::GameObject& coin);

  std::function<void()> _firstCoinCollected;
  std::function<void()> _lastCoinCollected;

 private:
  void RaiseFirst() const;
  void RaiseLast() const;
};

}  // namespace airport
