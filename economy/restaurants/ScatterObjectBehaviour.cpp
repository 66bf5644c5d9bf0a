/*
 * Throws an object up with a random push when it is enabled, lets it lie for a while, then shrinks
 * it to nothing and deactivates it. Enabling starts the cycle and disabling cancels it and
 * restores the size, so the same object can be used again.
 */
#include "economy/restaurants/ScatterObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void ScatterObjectBehaviour::Awake() {
  if (!_rigidbody) _rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
  // Read once, before any shrink can run; this is the size every later cycle returns to.
  _scale = GetTransform().LocalScale();
}

void ScatterObjectBehaviour::OnEnable() {
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    // Clears the speed left over from an earlier use, which would otherwise add to the new push.
    body->SetVelocity(engine::Vector3{0, 0, 0});
    engine::Random& rng = GetWorld().Rng();
    const auto a = static_cast<float>(rng.Range(-kSpread, kSpread));
    const auto b = static_cast<float>(rng.Range(-kSpread, kSpread));
    // With a multiplier of 2, a spread of 5 and draws of 3 and -1, the push is (6, 10, -2).
    const engine::Vector3 push{_forceMultiplier * a, _forceMultiplier * static_cast<float>(kSpread),
                               _forceMultiplier * b};
    body->AddForce(push);
    body->AddTorque(push);
  }
  engine::Handle<ScatterObjectBehaviour> self = this;
  _lie = engine::TweenSystem::Of(GetWorld()).DelayedCall(kLieTime, [self] {
    if (ScatterObjectBehaviour* s = self.Get()) s->Shrink();
  });
}

void ScatterObjectBehaviour::Shrink() {
  engine::Handle<ScatterObjectBehaviour> self = this;
  _shrink = engine::TweenScale(GetTransform(), 0.0f, kShrinkTime).OnComplete([self] {
    ScatterObjectBehaviour* s = self.Get();
    if (s == nullptr) return;
    // Hidden first and scaled back second, so the full size does not flash up.
    s->GetGameObject().SetActive(false);
    s->GetTransform().SetLocalScale(s->_scale);
  });
}

void ScatterObjectBehaviour::OnDisable() {
  // Taken back early (the level ends, the pool is cleared): no shrink left behind, full size.
  _lie.Kill();
  _shrink.Kill();
  GetTransform().SetLocalScale(_scale);
}

void ScatterObjectBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_rigidbody", _rigidbody);
  engine::Field(v, "_forceMultiplier", _forceMultiplier);
}

}  // namespace airport
