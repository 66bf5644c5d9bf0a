/*
 * Moves a cloud out of the plane's way on first contact and, a quarter of a second later, shrinks
 * its particles to nothing.
 */
#include "minigames/flight/CloudTrigger.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "minigames/flight/PlaneTrigger.h"

namespace airport {

void CloudTrigger::Awake() { _cloudParticle = GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true); }

void CloudTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().GetComponent<PlaneTrigger>() == nullptr || _isTriggered) return;
  _isTriggered = true;
  const engine::Transform& plane = other.GetTransform();
  engine::Transform& t = GetTransform();
  // Pushed away from the plane, the sideways part tripled: the cloud parts to the side.
  const engine::Vector3 d = (plane.Position() - t.Position()).Normalized();
  const float b = engine::Vector3::Dot(d, plane.Right());
  // For a plane 0.6 to the right and 0.8 along, `b` is 0.6 and `m` is (1.8, 0.8); normalized and
  // scaled to 50, the cloud slides about 46 to the left and 20 along.
  const engine::Vector3 m = d + plane.Right() * (2.0f * b);
  engine::TweenMove(t, t.Position() - m.Normalized() * PushDistance, PushSeconds);
  // The call runs later, when the particles may be gone, so it captures a handle and checks it.
  const engine::Handle<engine::ParticleSystem> particle = _cloudParticle;
  engine::TweenSystem::Of(GetWorld()).DelayedCall(FadeDelay, [particle] {
    if (engine::ParticleSystem* p = particle.Get())
      engine::TweenScale(p->GetTransform(), 0.0f, FadeSeconds).SetEase(engine::Ease::InOutFlash);
  });
}

}  // namespace airport
