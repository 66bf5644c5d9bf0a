// Tweens of a transform: moves, rotations, scales, punches, shakes, paths and jumps.
#pragma once

#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

// Every tween here runs on the tween system of the transform's world (added when missing), has the
// transform as its target (kill / complete by target: TweenSystem::Kill(transform)) and dies with
// the transform's object. Durations are seconds (units or degrees per second when speed-based).
// Start values are read when the tween starts, after its delay.

/// World position; per axis.
Tween TweenMove(Transform& t, Vector3 to, float duration);
Tween TweenMoveX(Transform& t, float to, float duration);
Tween TweenMoveY(Transform& t, float to, float duration);
Tween TweenMoveZ(Transform& t, float to, float duration);
/// Local position; per axis.
Tween TweenLocalMove(Transform& t, Vector3 to, float duration);
Tween TweenLocalMoveX(Transform& t, float to, float duration);
Tween TweenLocalMoveY(Transform& t, float to, float duration);
Tween TweenLocalMoveZ(Transform& t, float to, float duration);

/// World rotation to Euler angles (degrees); `Fast` takes the shortest path, `FastBeyond360`
/// interpolates the angles as numbers (full turns), the AxisAdd modes add `euler` to the rotation.
Tween TweenRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
/// World rotation to `to`, shortest path.
Tween TweenRotate(Transform& t, Quaternion to, float duration);
Tween TweenLocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& t, Quaternion to, float duration);
/// Turns to face `worldPoint` (read when the tween starts); `axis` limits the turn (Y: stay upright).
Tween TweenLookAt(Transform& t, Vector3 worldPoint, float duration, AxisConstraint axis = AxisConstraint::None);

/// Local scale.
Tween TweenScale(Transform& t, Vector3 to, float duration);
Tween TweenScale(Transform& t, float to, float duration);
Tween TweenScaleX(Transform& t, float to, float duration);
Tween TweenScaleY(Transform& t, float to, float duration);
Tween TweenScaleZ(Transform& t, float to, float duration);

/// Swings by up to `punch` and back `vibrato` times, ending exactly where it started. `elasticity`
/// (0..1) scales the swings behind the start. Local position, local rotation (degrees), local scale.
Tween TweenPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween TweenPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween TweenPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Random offsets of up to `strength` per axis, `vibrato` per second, ending where it started.
/// `randomness` (0..180) blends alternating swings with random ones; `fadeOut` shrinks them.
Tween TweenShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tween TweenShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tween TweenShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);

/// From the start position through `waypoints` at constant speed. OnWaypointChange reports the
/// index in `waypoints` of each point reached. CatmullRom curves through the points with
/// `resolution` samples per segment. Relative: the points are offsets from the start.
Tween TweenPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                int resolution = 10);
Tween TweenLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                     int resolution = 10);

/// Moves to `to` in `jumps` arcs of height `power`, landing exactly at the end.
Tween TweenJump(Transform& t, Vector3 to, float power, int jumps, float duration);
Tween TweenLocalJump(Transform& t, Vector3 to, float power, int jumps, float duration);

}  // namespace engine
