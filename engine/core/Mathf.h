// Single-precision helpers of game motion: smoothing, angle differences, wrapping, plane projection.
#pragma once

#include <cmath>
#include <limits>

#include "engine/core/Vector.h"

namespace engine::Mathf {

/// `t` wrapped into [0, length] (length > 0): t − ⌊t / length⌋ × length, clamped.
[[nodiscard]] inline float Repeat(float t, float length) {
  const float r = t - std::floor(t / length) * length;
  return r < 0.0f ? 0.0f : (r > length ? length : r);
}

/// The shortest signed difference from `current` to `target`, in degrees, within (−180, 180].
[[nodiscard]] inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

/// Critically damped spring smoothing (Game Programming Gems 4, 1.10). `velocity` is the
/// caller's state, updated each call; `smoothTime` is raised to at least 0.0001 s; the change
/// per call is limited to maxSpeed × smoothTime; `deltaTime` is the step. When the result passes
/// the target it is the target, with velocity 0.
[[nodiscard]] inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                      float maxSpeed = std::numeric_limits<float>::infinity(),
                                      float deltaTime = 0.02f) {
  smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Only a limited change moves the target: without a limit the target stays bit for bit.
  if (change < -maxChange || change > maxChange) {
    change = change < 0.0f ? -maxChange : maxChange;
    target = current - change;
  }
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = 0.0f;
  }
  return result;
}

/// `vector` without its component along `planeNormal` (any length); `vector` itself when the
/// normal is (nearly) zero.
[[nodiscard]] inline Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  const float sqrMag = Vector3::Dot(planeNormal, planeNormal);
  if (sqrMag < std::numeric_limits<float>::epsilon()) return vector;
  const float dot = Vector3::Dot(vector, planeNormal);
  return vector - planeNormal * (dot / sqrMag);
}

}  // namespace engine::Mathf
