// Unit quaternion rotations with Euler angles in degrees (applied z, then x, then y).
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  /// Rotation from Euler angles in degrees: z first, then x, then y (the usual game-engine order).
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// Spherical interpolation along the shortest path; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  /// The same without the clamp: t beyond [0, 1] carries on turning (eases that overshoot).
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

  /// Euler angles in degrees, each normalised to [0, 360).
  [[nodiscard]] Vector3 EulerAngles() const;
  [[nodiscard]] Quaternion Normalized() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

}  // namespace engine
