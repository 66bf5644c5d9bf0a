// Internal to engine/physics: collider shapes in world space and the tests between them.
#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine::detail {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

/// A collider placed in the world. Boxes: `center`, `axes`, `half`; spheres: `center`, `radius`;
/// capsules: segment `p0`-`p1` and `radius`. `empty`: scaled to nothing, it touches nothing.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  bool empty = false;
  Vector3 center{};
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 half{};
  float radius = 0;
  Vector3 p0{}, p1{};
  Vector3 aabbMin{}, aabbMax{};
};

void ComputeAabb(WorldShape& s);
[[nodiscard]] bool AabbOverlap(const WorldShape& a, const WorldShape& b);

/// True when the shapes touch or overlap.
[[nodiscard]] bool Overlap(const WorldShape& a, const WorldShape& b);
/// When they overlap: the direction to move `a` out of `b` and how far. False when apart.
[[nodiscard]] bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);
/// The point of the shape nearest to `p` (`p` itself when inside).
[[nodiscard]] Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
/// Ray from `origin` along unit `dir`: the first entry at distance <= maxDistance. A ray that starts
/// inside hits at distance 0 with the normal opposite to `dir`.
[[nodiscard]] bool Raycast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                           Vector3& normal);

/// Closest points of two segments (parameters in [0, 1]).
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t);
[[nodiscard]] Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace engine::detail
