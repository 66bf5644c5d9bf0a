// An axis-aligned box in world space, as colliders report their extent.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

// Keeps a box as centre and half-size and derives its corners on demand; growing it goes through
// the corners and back.
struct Bounds {
  Vector3 center{};
  Vector3 extents{};  ///< half the size on each axis

  // Corners (0,0,0) and (2,4,6) give centre (1,2,3) and extents (1,2,3).
  [[nodiscard]] static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  [[nodiscard]] Vector3 Min() const { return center - extents; }
  [[nodiscard]] Vector3 Max() const { return center + extents; }
  [[nodiscard]] Vector3 Size() const { return extents * 2.0f; }
  /// Bounds included.
  [[nodiscard]] bool Contains(Vector3 p) const {
    const Vector3 a = Min(), b = Max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Boxes that only share a face, edge or corner count as intersecting.
  [[nodiscard]] bool Intersects(const Bounds& o) const {
    const Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // A default Bounds is a point at the origin, so growing one keeps the origin inside.
  void Encapsulate(Vector3 p) {
    Vector3 a = Min(), b = Max();
    a = {p.x < a.x ? p.x : a.x, p.y < a.y ? p.y : a.y, p.z < a.z ? p.z : a.z};
    b = {p.x > b.x ? p.x : b.x, p.y > b.y ? p.y : b.y, p.z > b.z ? p.z : b.z};
    *this = FromMinMax(a, b);
  }
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
