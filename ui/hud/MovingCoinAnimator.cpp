/*
 * Flies a list of coins in two chained tweens: a staggered burst in local space, whose end starts
 * the move to the target, whose end lands the coin. Move first clears any flight under way and
 * stores the two callbacks, which the landings of the first and last list entries then call. The
 * tween callbacks hold handles and check them before use, because the animator or a coin may be
 * gone by then.
 */
#include "ui/hud/MovingCoinAnimator.h"

#include <cstddef>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void MovingCoinAnimator::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_coins", _coins);
  engine::Field(v, "_targetPosition", _targetPosition);
  engine::Field(v, "_initialTransform", _initialTransform);
  engine::Field(v, "_targetPositionOffset", _targetPositionOffset);
}

void MovingCoinAnimator::Start() {
  for (const auto& coin : _coins)
    if (engine::GameObject* go = coin.Get()) go->SetActive(false);
}

void MovingCoinAnimator::ResetCoins() {
  for (const auto& coin : _coins) {
    engine::GameObject* go = coin.Get();
    if (go == nullptr) continue;
    go->GetTransform().SetLocalPosition({});
    go->GetTransform().SetLocalScale({1, 1, 1});
  }
}

void MovingCoinAnimator::BeginFlight() {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(GetWorld());
  // Killed before the reset below, since a tween still running would move its coin away from zero
  // again.
  for (const auto& coin : _coins)
    if (engine::GameObject* go = coin.Get()) tweens.Kill(go->GetTransform());
  ResetCoins();
  // Moves the animator itself: its coins sit at local zero and so all start from this point.
  // Without a start rectangle they leave from where the animator stands.
  if (engine::RectTransform* start = _initialTransform.Get())
    GetTransform().SetPosition(start->GetTransform().Position());
}

engine::Vector3 MovingCoinAnimator::TargetPoint() const {
  const engine::GameObject* target = _targetPosition.Get();
  // Read when a coin's burst ends, not at Move, so coins that leave later follow a target that has
  // moved. Without a target the animator's own position is used.
  const engine::Vector3 at = target != nullptr ? target->GetTransform().Position() : GetTransform().Position();
  return at + _targetPositionOffset;
}

void MovingCoinAnimator::FlyToTarget(engine::GameObject& coin, std::function<void()> arrived) {
  engine::Handle<engine::GameObject> flying(&coin);
  engine::TweenMove(coin.GetTransform(), TargetPoint(), kFlightSeconds)
      .SetEase(engine::Ease::InSine)
      .SetDelay(kFlightDelay)
      .OnComplete([flying, arrived = std::move(arrived)] {
        if (flying.Get() != nullptr && arrived) arrived();
      });
}

void MovingCoinAnimator::Land(engine::GameObject& coin) {
  coin.SetActive(false);
  engine::TweenSystem::Of(GetWorld()).Kill(coin.GetTransform());
}

void MovingCoinAnimator::RaiseFirst() const {
  // Calling an empty std::function throws, so an absent callback is skipped.
  if (_firstCoinCollected) _firstCoinCollected();
}

void MovingCoinAnimator::RaiseLast() const {
  if (_lastCoinCollected) _lastCoinCollected();
}

void MovingCoinAnimator::Move(std::function<void()> onFirstCoinCollected, std::function<void()> onLastCoinCollected) {
  BeginFlight();
  _firstCoinCollected = std::move(onFirstCoinCollected);
  _lastCoinCollected = std::move(onLastCoinCollected);
  engine::Handle<MovingCoinAnimator> self(this);
  const std::size_t count = _coins.size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* coin = _coins[i].Get();
    if (coin == nullptr) continue;
    engine::Random& random = GetWorld().Rng();
    // The two axes are drawn separately, so the burst fills a square, with corners about 212 units
    // from the centre.
    const float x = static_cast<float>(random.Range(-kBurstRange, kBurstRange));
    const float y = static_cast<float>(random.Range(-kBurstRange, kBurstRange));
    coin->SetActive(true);
    engine::Handle<engine::GameObject> flying(coin);
    // Both roles go by list position, so the first and last entries must hold a coin for their
    // callbacks to run.
    const bool first = i == 0;
    const bool last = i + 1 == count;
    // With ten coins, the first bursts after 0.05 s and lands at 1.75 s, the tenth bursts after
    // 0.5 s and lands at 2.2 s.
    engine::TweenLocalMove(coin->GetTransform(), {x, y, 0}, kBurstSeconds)
        .SetDelay(kBurstStagger * static_cast<float>(i + 1))
        .OnComplete([self, flying, first, last] {
          MovingCoinAnimator* animator = self.Get();
          engine::GameObject* go = flying.Get();
          if (animator == nullptr || go == nullptr) return;
          animator->duration = 1;
          animator->FlyToTarget(*go, [self, flying, first, last] {
            MovingCoinAnimator* a = self.Get();
            engine::GameObject* landed = flying.Get();
            if (a == nullptr || landed == nullptr) return;
            // The coin is put away before its callback runs; the other way round, a callback that
            // calls Move would have its fresh coin hidden and stopped.
            a->Land(*landed);
            if (first) a->RaiseFirst();
            if (last) a->RaiseLast();
          });
        });
  }
}

}  // namespace airport
