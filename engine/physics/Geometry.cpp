// Overlap, penetration, closest-point and ray tests of boxes, spheres and capsules.
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Answers overlap, push-out, nearest-point and ray queries for shapes already placed in the world.
// Box tests work in the box's own axes, where clamping a point gives the nearest one, and ToWorld
// carries the result back. Penetration reduces a capsule to one sphere on its segment and passes
// it to SphereVs; two boxes go to a separating axis test instead. Overlap rejects by world boxes
// first, so ComputeAabb must have run since the shape last changed.
constexpr float kTiny = 1e-9f;

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }

// Dot products give coordinates only because the axes are unit length and perpendicular; ToWorld
// relies on the same.
Vector3 ToLocal(const WorldShape& box, Vector3 p) {
  const Vector3 d = p - box.center;
  return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

Vector3 ToWorld(const WorldShape& box, Vector3 l) {
  return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

Vector3 ClampToBoxLocal(const WorldShape& box, Vector3 l) {
  return {std::clamp(l.x, -box.half.x, box.half.x), std::clamp(l.y, -box.half.y, box.half.y),
          std::clamp(l.z, -box.half.z, box.half.z)};
}

bool InsideBoxLocal(const WorldShape& box, Vector3 l) {
  return std::fabs(l.x) <= box.half.x && std::fabs(l.y) <= box.half.y && std::fabs(l.z) <= box.half.z;
}

// Zero for a point inside, since clamping leaves it where it is.
float SqDistPointBox(const WorldShape& box, Vector3 p) {
  const Vector3 l = ToLocal(box, p);
  const Vector3 c = ClampToBoxLocal(box, l);
  return (l - c).SqrMagnitude();
}

// Parameter of the segment point nearest to the box. The distance to a convex set is convex along a
// segment, so a golden-section search finds its minimum.
float SegmentParamNearestBox(const WorldShape& box, Vector3 a, Vector3 b) {
  float lo = 0.0f, hi = 1.0f;
  constexpr float kPhi = 0.6180339887f;
  float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
  float f1 = SqDistPointBox(box, Vector3::LerpUnclamped(a, b, x1));
  float f2 = SqDistPointBox(box, Vector3::LerpUnclamped(a, b, x2));
  // Each round keeps 0.618 of the interval, so about 24 rounds bring it from 1 down to 1e-5; the
  // cap of 40 bounds the loop.
  for (int k = 0; k < 40 && hi - lo > 1e-5f; ++k) {
    if (f1 <= f2) {
      // The golden ratio lets one probe be reused: with hi cut from 1 to 0.618, the new x2 is
      // 0.618 * 0.618 = 0.382, which is the old x1. Only one new distance is computed per round.
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kPhi * (hi - lo);
      f1 = SqDistPointBox(box, Vector3::LerpUnclamped(a, b, x1));
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kPhi * (hi - lo);
      f2 = SqDistPointBox(box, Vector3::LerpUnclamped(a, b, x2));
    }
  }
  return (lo + hi) * 0.5f;
}

// Separating axis test of two boxes; fills the axis of least overlap (pointing from b to a).
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3* normal, float* depth) {
  const float ha[3] = {a.half.x, a.half.y, a.half.z};
  const float hb[3] = {b.half.x, b.half.y, b.half.z};
  const Vector3 d = a.center - b.center;
  float best = std::numeric_limits<float>::max();
  Vector3 bestAxis{0, 1, 0};
  // Projects both boxes onto the axis and returns false when a gap shows. Half-sizes 0.5 and 0.5
  // with centres 0.8 apart overlap by 0.2. The axis is normalised first, so overlaps on different
  // axes can be compared as lengths.
  auto test = [&](Vector3 axis) {
    const float len2 = axis.SqrMagnitude();
    if (len2 < 1e-8f) return true;  // parallel edges: covered by the face axes
    axis = axis / std::sqrt(len2);
    float ra = 0, rb = 0;
    for (int k = 0; k < 3; ++k) {
      ra += ha[k] * std::fabs(Dot(a.axes[k], axis));
      rb += hb[k] * std::fabs(Dot(b.axes[k], axis));
    }
    const float dist = Dot(d, axis);
    const float overlap = ra + rb - std::fabs(dist);
    // Exactly zero is contact and still counts as touching.
    if (overlap < 0) return false;
    if (overlap < best) {
      best = overlap;
      // Flipped when needed so that it points from b to a, the way a has to move.
      bestAxis = dist < 0 ? -axis : axis;
    }
    return true;
  };
  // Six face axes come first, then nine edge pairs. As a later axis must be strictly better, a
  // face axis wins an exact tie.
  for (int k = 0; k < 3; ++k)
    if (!test(a.axes[k]) || !test(b.axes[k])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
  if (normal) *normal = bestAxis;
  if (depth) *depth = best;
  return true;
}

// Sphere (centre c, radius r) against a shape: penetration pushing the sphere out.
bool SphereVs(Vector3 c, float r, const WorldShape& s, Vector3& normal, float& depth) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      const Vector3 d = c - s.center;
      const float dist = d.Magnitude();
      const float sum = r + s.radius;
      if (dist > sum) return false;
      // With the centres together there is no direction to push in, so up is chosen.
      normal = dist > kTiny ? d / dist : Vector3{0, 1, 0};
      depth = sum - dist;
      return true;
    }
    case ShapeKind::Capsule: {
      // Seen from the sphere, the capsule is another sphere around the nearest point of its
      // segment.
      const Vector3 q = ClosestOnSegment(s.p0, s.p1, c);
      const Vector3 d = c - q;
      const float dist = d.Magnitude();
      const float sum = r + s.radius;
      if (dist > sum) return false;
      normal = dist > kTiny ? d / dist : Vector3{0, 1, 0};
      depth = sum - dist;
      return true;
    }
    case ShapeKind::Box: {
      const Vector3 l = ToLocal(s, c);
      // An inside centre is its own clamped point, so the distance would be zero and give no
      // normal; the nearest face supplies one.
      if (InsideBoxLocal(s, l)) {
        // Centre inside: out through the nearest face.
        const float dx = s.half.x - std::fabs(l.x), dy = s.half.y - std::fabs(l.y), dz = s.half.z - std::fabs(l.z);
        if (dx <= dy && dx <= dz) {
          normal = s.axes[0] * (l.x < 0 ? -1.0f : 1.0f);
          // The centre must reach the face and then clear it by the radius: half-size 1, centre at
          // 0.8 and r 0.5 give 0.2 + 0.5 = 0.7.
          depth = dx + r;
        } else if (dy <= dz) {
          normal = s.axes[1] * (l.y < 0 ? -1.0f : 1.0f);
          depth = dy + r;
        } else {
          normal = s.axes[2] * (l.z < 0 ? -1.0f : 1.0f);
          depth = dz + r;
        }
        return true;
      }
      const Vector3 q = ToWorld(s, ClampToBoxLocal(s, l));
      const Vector3 d = c - q;
      const float dist = d.Magnitude();
      if (dist > r) return false;
      normal = dist > kTiny ? d / dist : Vector3{0, 1, 0};
      depth = r - dist;
      return true;
    }
  }
  return false;
}

// Solves t*t + 2*b*t + cc = 0, which holds only for a unit d. From 5 units away, aimed at the
// centre of a sphere of radius 1: b = -5, cc = 24, disc = 1 and t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  const Vector3 m = o - c;
  const float b = Dot(m, d);
  const float cc = Dot(m, m) - r * r;
  if (cc <= 0) {
    t = 0;
    return true;
  }
  // The start is outside and the ray heads away from the centre.
  if (b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root is the entry point; the larger one is the exit.
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

void ComputeAabb(WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      const Vector3 r{s.radius, s.radius, s.radius};
      s.aabbMin = s.center - r;
      s.aabbMax = s.center + r;
      break;
    }
    case ShapeKind::Capsule: {
      const Vector3 r{s.radius, s.radius, s.radius};
      s.aabbMin = Vector3{std::min(s.p0.x, s.p1.x), std::min(s.p0.y, s.p1.y), std::min(s.p0.z, s.p1.z)} - r;
      s.aabbMax = Vector3{std::max(s.p0.x, s.p1.x), std::max(s.p0.y, s.p1.y), std::max(s.p0.z, s.p1.z)} + r;
      break;
    }
    case ShapeKind::Box: {
      Vector3 e;
      // Each box axis adds its reach along world x. A box of half-size 1 turned 45 degrees about z
      // reaches 0.707 + 0.707 = 1.414.
      e.x = std::fabs(s.axes[0].x) * s.half.x + std::fabs(s.axes[1].x) * s.half.y + std::fabs(s.axes[2].x) * s.half.z;
      e.y = std::fabs(s.axes[0].y) * s.half.x + std::fabs(s.axes[1].y) * s.half.y + std::fabs(s.axes[2].y) * s.half.z;
      e.z = std::fabs(s.axes[0].z) * s.half.x + std::fabs(s.axes[1].z) * s.half.y + std::fabs(s.axes[2].z) * s.half.z;
      s.aabbMin = s.center - e;
      s.aabbMax = s.center + e;
      break;
    }
  }
}

bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
  return a.aabbMin.x <= b.aabbMax.x && a.aabbMax.x >= b.aabbMin.x && a.aabbMin.y <= b.aabbMax.y &&
         a.aabbMax.y >= b.aabbMin.y && a.aabbMin.z <= b.aabbMax.z && a.aabbMax.z >= b.aabbMin.z;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // A segment of almost no length would divide by nearly zero below; either end serves as the
  // answer.
  if (len2 < kTiny) return a;
  const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Finds s on p1-q1 and t on p2-q2 by solving for the infinite lines, then clamping. Segments
// shorter than the tolerance are handled first as points, which keeps a and e usable as divisors.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  if (a <= kTiny && e <= kTiny) {
    s = t = 0;
    return;
  }
  if (a <= kTiny) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = Dot(d1, r);
  if (e <= kTiny) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = Dot(d1, d2);
  const float denom = a * e - b * b;
  // Parallel lines have no single nearest pair, so s starts at 0 and the steps below find the
  // matching t.
  s = denom != 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  // Once t is clamped to an end, the earlier s no longer fits, so it is solved again for that end
  // point.
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

// Writes normal and depth only when it returns true. Contact without overlap returns true with
// depth 0.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
  if (a.empty || b.empty) return false;
  switch (a.kind) {
    case ShapeKind::Sphere: return SphereVs(a.center, a.radius, b, normal, depth);
    case ShapeKind::Capsule: {
      // The capsule acts as the sphere at its segment point nearest to the other shape.
      Vector3 c;
      switch (b.kind) {
        case ShapeKind::Sphere: c = ClosestOnSegment(a.p0, a.p1, b.center); break;
        case ShapeKind::Capsule: {
          float s, t;
          ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
          c = Vector3::LerpUnclamped(a.p0, a.p1, s);
          break;
        }
        case ShapeKind::Box: c = Vector3::LerpUnclamped(a.p0, a.p1, SegmentParamNearestBox(b, a.p0, a.p1)); break;
      }
      return SphereVs(c, a.radius, b, normal, depth);
    }
    case ShapeKind::Box:
      if (b.kind == ShapeKind::Box) return BoxBox(a, b, &normal, &depth);
      // SphereVs needs the round shape first, so the pair is swapped and the normal turned back to
      // push a. The nested call cannot come back here, because b is not a box.
      if (Penetration(b, a, normal, depth)) {
        normal = -normal;
        return true;
      }
      return false;
  }
  return false;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  // The cheap world-box test comes first and spares distant pairs the exact one.
  if (a.empty || b.empty || !AabbOverlap(a, b)) return false;
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b, nullptr, nullptr);
  Vector3 n;
  float d;
  return Penetration(a, b, n, d);
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
  switch (s.kind) {
    case ShapeKind::Sphere: {
      const Vector3 d = p - s.center;
      const float m = d.Magnitude();
      // The point itself is returned when m is 0, so the division is reached only with a positive
      // m.
      return m <= s.radius ? p : s.center + d / m * s.radius;
    }
    case ShapeKind::Capsule: {
      const Vector3 q = ClosestOnSegment(s.p0, s.p1, p);
      const Vector3 d = p - q;
      const float m = d.Magnitude();
      return m <= s.radius ? p : q + d / m * s.radius;
    }
    case ShapeKind::Box: {
      const Vector3 l = ToLocal(s, p);
      return InsideBoxLocal(s, l) ? p : ToWorld(s, ClampToBoxLocal(s, l));
    }
  }
  return p;
}

bool Raycast(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) {
  if (s.empty) return false;
  float t = 0;
  switch (s.kind) {
    case ShapeKind::Sphere: {
      if (!RaySphere(o, d, s.center, s.radius, t) || t > maxDistance) return false;
      const Vector3 hit = o + d * t;
      normal = t == 0 ? -d : (hit - s.center).Normalized();
      break;
    }
    case ShapeKind::Box: {
      const Vector3 lo = ToLocal(s, o);
      const Vector3 ld{Dot(d, s.axes[0]), Dot(d, s.axes[1]), Dot(d, s.axes[2])};
      const float oc[3] = {lo.x, lo.y, lo.z}, dc[3] = {ld.x, ld.y, ld.z}, hc[3] = {s.half.x, s.half.y, s.half.z};
      // Clips the ray against the three pairs of faces, keeping the span that lies between all of
      // them. Starting at 0 ignores faces behind the origin, and axis stays -1 when the ray starts
      // inside.
      float tmin = 0, tmax = maxDistance;
      int axis = -1;
      float sign = 1;
      for (int k = 0; k < 3; ++k) {
        // A ray parallel to these faces never crosses them, so it can only hit if it starts
        // between them; this also avoids dividing by nearly zero.
        if (std::fabs(dc[k]) < kTiny) {
          if (oc[k] < -hc[k] || oc[k] > hc[k]) return false;
          continue;
        }
        float t1 = (-hc[k] - oc[k]) / dc[k], t2 = (hc[k] - oc[k]) / dc[k];
        // Going in the positive direction, the ray enters through the negative face, hence -1.
        // From -5 towards a half-size of 1, t1 = 4 and t2 = 6.
        float sg = -1;
        if (t1 > t2) {
          std::swap(t1, t2);
          sg = 1;
        }
        if (t1 > tmin) {
          tmin = t1;
          axis = k;
          sign = sg;
        }
        tmax = std::min(tmax, t2);
        // The spans no longer meet, or the entry lies beyond maxDistance.
        if (tmin > tmax) return false;
      }
      t = tmin;
      normal = axis < 0 ? -d : s.axes[axis] * sign;
      break;
    }
    case ShapeKind::Capsule: {
      if ((o - ClosestOnSegment(s.p0, s.p1, o)).SqrMagnitude() <= s.radius * s.radius) {
        distance = 0;
        normal = -d;
        return true;
      }
      // Nearest of the two end spheres and the side of the cylinder between them.
      float best = std::numeric_limits<float>::max();
      Vector3 bestNormal{};
      float ts;
      if (RaySphere(o, d, s.p0, s.radius, ts) && ts < best) {
        best = ts;
        bestNormal = ts == 0 ? -d : (o + d * ts - s.p0).Normalized();
      }
      if (RaySphere(o, d, s.p1, s.radius, ts) && ts < best) {
        best = ts;
        bestNormal = ts == 0 ? -d : (o + d * ts - s.p1).Normalized();
      }
      const Vector3 axisV = s.p1 - s.p0;
      const float len2 = axisV.SqrMagnitude();
      // Without any length the capsule is just its end spheres, which are already tested.
      if (len2 > kTiny) {
        const Vector3 m = o - s.p0;
        const float md = Dot(m, axisV), nd = Dot(d, axisV);
        // Near zero when the ray runs along the capsule's axis; such a ray can enter only through
        // an end sphere.
        const float a = len2 - nd * nd;
        const float k = Dot(m, m) - s.radius * s.radius;
        const float c = len2 * k - md * md;
        const float b = len2 * Dot(m, d) - nd * md;
        if (std::fabs(a) > kTiny) {
          const float disc = b * b - a * c;
          if (disc >= 0) {
            const float tc = (-b - std::sqrt(disc)) / a;
            // Position along the axis scaled by its length, so 0 to len2 covers the segment. Hits
            // outside that range lie on the endless cylinder, not on the capsule.
            const float along = md + tc * nd;
            if (tc >= 0 && along >= 0 && along <= len2 && tc < best) {
              best = tc;
              const Vector3 hit = o + d * tc;
              bestNormal = (hit - (s.p0 + axisV * (along / len2))).Normalized();
            }
          }
        }
      }
      if (best > maxDistance) return false;
      t = best;
      normal = bestNormal;
      break;
    }
  }
  distance = t;
  return true;
}

}  // namespace engine::detail
