// Transform tweens: each fills a request and hands it to the tween system.
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/tween/TweenApply.h"
#include "engine/tween/TweenInternal.h"

namespace engine {

using detail::TransformTweenRequest;
using detail::TweenAccess;
using detail::TweenChannel;
using detail::TweenKind;

namespace {

// Turns each public transform tween call into a TransformTweenRequest and hands it to
// TweenAccess::MakeTransform, which returns the handle. The public functions only choose the
// space, the axes or the channel; one shared helper per kind of motion fills in the rest, starting
// from the request built here. The meaning of the end and param arrays depends on the kind, so
// whatever reads a request must look at its kind and flags first. No start value is read here, and
// no state is kept between calls.
TransformTweenRequest MakeRequest(TweenKind kind, bool local, float duration) {
  TransformTweenRequest s;
  s.kind = kind;
  s.local = local;
  s.duration = duration;
  return s;
}

// Writes the first three end components only. The fourth matters for quaternion ends, which
// RotateQ fills itself.
void SetEnd(TransformTweenRequest& s, Vector3 v) {
  s.end[0] = v.x;
  s.end[1] = v.y;
  s.end[2] = v.z;
}

// The mask has one bit per axis: 1 for x, 2 for y, 4 for z, so 7 means all three. The single-axis
// callers pass 0 for the other components and rely on the mask to tell those zeros from real
// targets.
Tween Move(Transform& t, bool local, Vector3 to, std::uint8_t mask, float duration) {
  TransformTweenRequest s = MakeRequest(TweenKind::Position, local, duration);
  s.axisMask = mask;
  SetEnd(s, to);
  return TweenAccess::MakeTransform(t, std::move(s));
}

// Uses the same axis bits as Move, but the request is always local, as there is no world scale
// tween.
Tween Scale(Transform& t, Vector3 to, std::uint8_t mask, float duration) {
  TransformTweenRequest s = MakeRequest(TweenKind::Scale, true, duration);
  s.axisMask = mask;
  SetEnd(s, to);
  return TweenAccess::MakeTransform(t, std::move(s));
}

// Takes angles, and lets the mode choose the kind of interpolation. The mode is also stored in the
// request, since both AxisAdd modes share one kind and could not be told apart by it.
Tween Rotate(Transform& t, bool local, Vector3 euler, float duration, RotateMode mode) {
  // Fast, like any mode not tested below, keeps the quaternion kind.
  TweenKind kind = TweenKind::RotateQuat;
  if (mode == RotateMode::FastBeyond360) kind = TweenKind::RotateEuler;
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) kind = TweenKind::RotateAdd;
  TransformTweenRequest s = MakeRequest(kind, local, duration);
  s.rotateMode = mode;
  // Marks the end as three angles. RotateQ uses the same kind with a four-component quaternion, so
  // the kind alone does not tell how to read the end.
  s.endIsEuler = true;
  SetEnd(s, euler);
  return TweenAccess::MakeTransform(t, std::move(s));
}

// Leaves the rotate mode and the Euler mark at the request's defaults and stores all four
// components in x, y, z, w order.
Tween RotateQ(Transform& t, bool local, Quaternion to, float duration) {
  TransformTweenRequest s = MakeRequest(TweenKind::RotateQuat, local, duration);
  s.end[0] = to.x;
  s.end[1] = to.y;
  s.end[2] = to.z;
  s.end[3] = to.w;
  return TweenAccess::MakeTransform(t, std::move(s));
}

// One kind serves position, rotation and scale; the channel says which of them is swung. The end
// holds the punch vector, not a target value.
Tween Punch(Transform& t, TweenChannel channel, Vector3 punch, float duration, int vibrato, float elasticity) {
  TransformTweenRequest s = MakeRequest(TweenKind::Punch, true, duration);
  s.channel = channel;
  SetEnd(s, punch);
  // At least one swing is requested, so a vibrato of 0 or -3 becomes 1.
  s.param[0] = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  // Elasticity is held within 0 to 1, so 1.5 becomes 1.
  s.param[1] = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
  return TweenAccess::MakeTransform(t, std::move(s));
}

// Laid out like Punch, with the strength per axis in the end and the channel naming what shakes.
Tween Shake(Transform& t, TweenChannel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
  TransformTweenRequest s = MakeRequest(TweenKind::Shake, true, duration);
  s.channel = channel;
  SetEnd(s, strength);
  // Vibrato is a rate here, so it is multiplied by the duration to give a total: 10 per second
  // over 0.5 seconds gives 5. The total may be a fraction, and a negative duration counts as 0.
  // Punch stores its vibrato as a plain count instead.
  s.param[0] = static_cast<float>(vibrato < 1 ? 1 : vibrato) * (duration > 0 ? duration : 0.0f);
  s.param[1] = randomness;
  s.param[2] = fadeOut ? 1.0f : 0.0f;
  return TweenAccess::MakeTransform(t, std::move(s));
}

// The waypoints are taken by value and moved along, so a caller that passes a temporary pays for
// no copy of the points. The end array stays unset, as the list carries the targets.
Tween Path(Transform& t, bool local, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  TransformTweenRequest s = MakeRequest(TweenKind::Path, local, duration);
  s.pathType = type;
  s.pathResolution = resolution;
  s.waypoints = std::move(waypoints);
  return TweenAccess::MakeTransform(t, std::move(s));
}

// Stores the height in param[0] and the count in param[1], whereas Punch has its count in
// param[0]. A count below 1 becomes 1.
Tween Jump(Transform& t, bool local, Vector3 to, float power, int jumps, float duration) {
  TransformTweenRequest s = MakeRequest(TweenKind::Jump, local, duration);
  SetEnd(s, to);
  s.param[0] = power;
  s.param[1] = static_cast<float>(jumps < 1 ? 1 : jumps);
  return TweenAccess::MakeTransform(t, std::move(s));
}

}  // namespace

// Each single-axis form must pair its component with the matching mask bit; y, for example, goes
// with 2.
Tween TweenMove(Transform& t, Vector3 to, float duration) { return Move(t, false, to, 7, duration); }
Tween TweenMoveX(Transform& t, float to, float duration) { return Move(t, false, {to, 0, 0}, 1, duration); }
Tween TweenMoveY(Transform& t, float to, float duration) { return Move(t, false, {0, to, 0}, 2, duration); }
Tween TweenMoveZ(Transform& t, float to, float duration) { return Move(t, false, {0, 0, to}, 4, duration); }
Tween TweenLocalMove(Transform& t, Vector3 to, float duration) { return Move(t, true, to, 7, duration); }
Tween TweenLocalMoveX(Transform& t, float to, float duration) { return Move(t, true, {to, 0, 0}, 1, duration); }
Tween TweenLocalMoveY(Transform& t, float to, float duration) { return Move(t, true, {0, to, 0}, 2, duration); }
Tween TweenLocalMoveZ(Transform& t, float to, float duration) { return Move(t, true, {0, 0, to}, 4, duration); }

Tween TweenRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(t, false, euler, duration, mode);
}
Tween TweenRotate(Transform& t, Quaternion to, float duration) { return RotateQ(t, false, to, duration); }
Tween TweenLocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
  return Rotate(t, true, euler, duration, mode);
}
Tween TweenLocalRotate(Transform& t, Quaternion to, float duration) { return RotateQ(t, true, to, duration); }

// Borrows the quaternion kind, but the end holds a point in world space. The lookAt mark is what
// keeps that point from being read as a rotation.
Tween TweenLookAt(Transform& t, Vector3 worldPoint, float duration, AxisConstraint axis) {
  TransformTweenRequest s = MakeRequest(TweenKind::RotateQuat, false, duration);
  s.lookAt = true;
  s.constraint = axis;
  SetEnd(s, worldPoint);
  return TweenAccess::MakeTransform(t, std::move(s));
}

Tween TweenScale(Transform& t, Vector3 to, float duration) { return Scale(t, to, 7, duration); }
// Sets all three axes to the same number, so an uneven scale ends up uniform.
Tween TweenScale(Transform& t, float to, float duration) { return Scale(t, {to, to, to}, 7, duration); }
Tween TweenScaleX(Transform& t, float to, float duration) { return Scale(t, {to, 0, 0}, 1, duration); }
Tween TweenScaleY(Transform& t, float to, float duration) { return Scale(t, {0, to, 0}, 2, duration); }
Tween TweenScaleZ(Transform& t, float to, float duration) { return Scale(t, {0, 0, to}, 4, duration); }

// The three punch forms differ only in the channel they pass.
Tween TweenPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenChannel::Position, punch, duration, vibrato, elasticity);
}
Tween TweenPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenChannel::Rotation, punch, duration, vibrato, elasticity);
}
Tween TweenPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenChannel::Scale, punch, duration, vibrato, elasticity);
}

// The public shake forms take the duration before the strength, and Shake keeps that order.
Tween TweenShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, TweenChannel::Position, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, TweenChannel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, TweenChannel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  return Path(t, false, std::move(waypoints), duration, type, resolution);
}
Tween TweenLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  return Path(t, true, std::move(waypoints), duration, type, resolution);
}

// The two jump forms differ only in the space of the target.
Tween TweenJump(Transform& t, Vector3 to, float power, int jumps, float duration) {
  return Jump(t, false, to, power, jumps, duration);
}
Tween TweenLocalJump(Transform& t, Vector3 to, float power, int jumps, float duration) {
  return Jump(t, true, to, power, jumps, duration);
}

}  // namespace engine
