/*
 * Plays a short scale pulse on its object, ending earlier tweens before a new pulse and when
 * disabled.
 */
#include "airport/buildings/XRayAnimationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

namespace {
constexpr float kPulseSeconds = 0.15f;
constexpr int kPulseLoops = 4;  // two pulses, each out and back
}  // namespace

void XRayAnimationBehaviour::Animate() {
  engine::Transform& t = GetTransform();
  engine::TweenSystem::Of(GetWorld()).Kill(t);
  // A killed tween can leave the scale part-way, and the new pulse would then start from and
  // return to that.
  t.SetLocalScale(engine::Vector3{1, 1, 1});
  engine::TweenScale(t, engine::Vector3{0.85f, 1.5f, 1}, kPulseSeconds).SetLoops(kPulseLoops, engine::LoopType::Yoyo);
}

void XRayAnimationBehaviour::OnDisable() { engine::TweenSystem::Of(GetWorld()).Kill(GetTransform()); }

}  // namespace airport
