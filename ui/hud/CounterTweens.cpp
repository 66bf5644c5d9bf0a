/*
 * Builds two short tweens, a scale pulse and a rotation shake, from the constants below.
 */
#include "ui/hud/CounterTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport::CounterTweens {
namespace {

constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.1f;
constexpr int kPulseLoops = 4;
constexpr float kShakeDegrees = 5.0f;
constexpr float kShakeSeconds = 0.1f;
constexpr int kShakeLoops = 3;

}  // namespace

// The peak comes from the scale passed in, not the icon's current one, so pulses started in quick
// succession do not grow. Four yoyo loops are two swells, 0.4 s in all.
engine::Tween Pulse(engine::Transform& icon, engine::Vector3 scale) {
  return engine::TweenScale(icon, scale * kPulseScale, kPulseSeconds)
      .SetLoops(kPulseLoops, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutFlash);
}

void Shake(engine::Transform& container) {
  // Ends earlier tweens on the container so that two shakes do not fight over its rotation.
  engine::TweenSystem::Of(container.GetGameObject().GetWorld()).Kill(container, true);
  container.SetLocalRotation(engine::Quaternion::Identity());
  engine::Transform* target = &container;
  engine::TweenLocalRotate(container, engine::Quaternion::Euler(0, 0, -kShakeDegrees), kShakeSeconds)
      .SetStartValue(engine::Quaternion::Euler(0, 0, kShakeDegrees))
      .SetLoops(kShakeLoops, engine::LoopType::Restart)
      // The tween dies with the transform's object, so the transform lives when it completes.
      .OnComplete([target] { target->SetLocalRotation(engine::Quaternion::Identity()); });
}

}  // namespace airport::CounterTweens
