// Internal to engine/tween: the shapes of punches, shakes and curved paths, and the rotation and
// transform helpers the tween passes share.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine::detail {

inline Quaternion LoadQ(const float* f) { return {f[0], f[1], f[2], f[3]}; }
inline void StoreQ(float* f, Quaternion q) {
  f[0] = q.x;
  f[1] = q.y;
  f[2] = q.z;
  f[3] = q.w;
}
inline Vector3 LoadV(const float* f) { return {f[0], f[1], f[2]}; }
inline void StoreV(float* f, Vector3 v) {
  f[0] = v.x;
  f[1] = v.y;
  f[2] = v.z;
}

/// Quaternion::Euler in closed form (z, then x, then y), without its axis normalisation.
inline Quaternion EulerFast(Vector3 degrees) {
  constexpr float kHalfDegToRad = 0.008726646259971648f;
  // Most tweened rotations turn about one axis: skip the trigonometry of the others.
  float sx = 0, cx = 1, sy = 0, cy = 1, sz = 0, cz = 1;
  if (degrees.x != 0) sincosf(degrees.x * kHalfDegToRad, &sx, &cx);
  if (degrees.y != 0) sincosf(degrees.y * kHalfDegToRad, &sy, &cy);
  if (degrees.z != 0) sincosf(degrees.z * kHalfDegToRad, &sz, &cz);
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

inline Quaternion QMul(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Oscillation that starts and ends at 0: `vibrato` half-swings, decaying; backward swings scaled
/// by `elasticity` (0: never behind the start).
[[nodiscard]] float PunchCurve(float e, float vibrato, float elasticity);

/// Offset of a shake at eased progress `e`: `points` random points (fixed by `seed`) joined by
/// straight lines, starting and ending at zero; `randomness` 0..180 blends alternating swings with
/// random ones; `fadeOut` shrinks them towards the end. Each axis lies in [-1, 1].
[[nodiscard]] Vector3 ShakeOffset(float e, std::uint64_t seed, float points, float randomness, bool fadeOut);

/// The Catmull-Rom curve through p1 (t = 0) and p2 (t = 1).
[[nodiscard]] Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

inline Vector3 ReadPosition(const Transform& t, bool local) { return local ? t.LocalPosition() : t.Position(); }
inline void WritePosition(Transform& t, bool local, Vector3 p) {
  if (local) {
    t.SetLocalPosition(p);
  } else {
    t.SetPosition(p);
  }
}
inline Quaternion ReadRotation(const Transform& t, bool local) { return local ? t.LocalRotation() : t.Rotation(); }
inline void WriteRotation(Transform& t, bool local, Quaternion q) {
  if (local) {
    t.SetLocalRotation(q);
  } else {
    t.SetRotation(q);
  }
}

}  // namespace engine::detail
