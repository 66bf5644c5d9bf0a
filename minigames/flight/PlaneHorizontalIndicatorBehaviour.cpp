/*
 * Turns the arrow toward a point above the current target and then tilts it to match the plane's
 * up. Initialize must have found a PlaneMotionBehaviour in a parent and a target must be set,
 * otherwise Update leaves the arrow alone. Disabling the component stops it until Initialize runs
 * again.
 */
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "minigames/flight/PlaneMotionBehaviour.h"

namespace airport {

void PlaneHorizontalIndicatorBehaviour::Initialize() {
  _planeMotionBehaviour = GetGameObject().GetComponentInParent<PlaneMotionBehaviour>(true);
  _isInitialized = true;
}

void PlaneHorizontalIndicatorBehaviour::Update() {
  const PlaneMotionBehaviour* plane = _planeMotionBehaviour.Get();
  const engine::GameObject* target = _target.Get();
  if (!_isInitialized || plane == nullptr || target == nullptr) return;
  engine::Transform& t = GetTransform();
  const engine::Transform& aim = target->GetTransform();
  // With the default flight height of 1000 the aim point is 475 above the target, along the
  // target's up.
  const engine::Vector3 a = aim.Position() + aim.Up() * (plane->FLightHeight() - PointRadius);
  const engine::Vector3 w = a - t.Position();
  // Leaving out the part along the arrow's own up makes this a turn about that axis.
  const engine::Vector3 look =
      t.Forward() * engine::Vector3::Dot(w, t.Forward()) + t.Right() * engine::Vector3::Dot(w, t.Right());
  t.SetRotation(engine::Quaternion::LookRotation(look, t.Up()));
  t.SetRotation(engine::Quaternion::FromToRotation(t.Up(), plane->GetTransform().Up()) * t.Rotation());
}

void PlaneHorizontalIndicatorBehaviour::Minimize(bool isEnabled) {
  if (isEnabled == _isMinimized) return;
  _isMinimized = isEnabled;
  if (engine::GameObject* mark = _arrowMark.Get())
    engine::TweenScale(mark->GetTransform(), isEnabled ? 0.0f : 1.0f, MinimizeSeconds);
}

}  // namespace airport
