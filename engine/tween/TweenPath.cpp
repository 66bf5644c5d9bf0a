// Path tweens: the polyline sampled from the way-points when the tween starts, and the walk along it.
#include <algorithm>
#include <vector>

#include "engine/tween/TweenApply.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using namespace detail;  // NOLINT: the flag names

// Turns way-points into a polyline with cumulative lengths, then places the transform by distance
// along it, so eased progress measures path length and not way-point count. StartPath reads the
// current position, fills samples, sampleWaypoint and lengths as parallel arrays, resets the walk
// and returns the total length. ApplyPath relies on those arrays and does nothing while there are
// no samples; it keeps its segment and last way-point in the cold slot between updates.
float TweenSystem::StartPath(std::uint32_t i, bool relative, bool local) {
  TweenHot& h = H(i);
  TweenCold& c = C(i);
  const Vector3 from = ReadPosition(*h.transform, local);
  StoreV(h.start, from);
  std::vector<Vector3> pts;
  pts.reserve(c.waypoints.size() + 1);
  pts.push_back(from);
  for (const Vector3& p : c.waypoints) pts.push_back(p);
  // Each way-point is an offset from the start position, not from the way-point before it; entry 0
  // is already that position and is skipped.
  if (relative)
    for (std::size_t k = 1; k < pts.size(); ++k) pts[k] += from;
  c.samples.clear();
  c.sampleWaypoint.clear();
  c.samples.push_back(from);
  c.sampleWaypoint.push_back(-1);
  const std::size_t n = pts.size();
  for (std::size_t s = 0; s + 1 < n; ++s) {
    if (c.pathType == PathType::Linear || n < 3) {
      c.samples.push_back(pts[s + 1]);
    } else {
      // The end segments lack an outer neighbour, so the end point itself stands in for it.
      const Vector3 p0 = pts[s == 0 ? 0 : s - 1];
      const Vector3 p3 = pts[std::min(s + 2, n - 1)];
      for (int r = 1; r <= c.pathResolution; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(c.pathResolution);
        c.samples.push_back(r == c.pathResolution ? pts[s + 1] : CatmullRom(p0, pts[s], pts[s + 1], p3, t));
        // Samples inside a segment carry the way-point already passed. Way-point s is pts[s + 1],
        // so at resolution 10 segment 1 adds nine samples marked 0 and a last one marked 1.
        if (r < c.pathResolution) c.sampleWaypoint.push_back(static_cast<int>(s) - 1);
      }
    }
    c.sampleWaypoint.push_back(static_cast<int>(s));
  }
  c.lengths.assign(c.samples.size(), 0.0f);
  for (std::size_t k = 1; k < c.samples.size(); ++k)
    c.lengths[k] = c.lengths[k - 1] + Vector3::Distance(c.samples[k - 1], c.samples[k]);
  c.lastSample = 0;
  c.lastWaypoint = -1;
  return c.lengths.back();
}

void TweenSystem::ApplyPath(std::uint32_t i, TweenHot& h, float e, bool fire) {
  const bool local = (h.flags & kLocal) != 0;
  TweenCold& c = C(i);
  const std::size_t n = c.samples.size();
  if (n == 0) return;
  const float total = c.lengths.back();
  // The clamp holds an overshooting ease at the ends of the path.
  const float d = std::clamp(e, 0.0f, 1.0f) * total;
  // The search resumes from the last segment and can walk either way. With lengths 0, 4, 10 and d
  // = 7 it stops at j = 1, and f is 0.5.
  std::size_t j = static_cast<std::size_t>(std::clamp(c.lastSample, 0, static_cast<int>(n) - 1));
  while (j + 1 < n && c.lengths[j + 1] < d) ++j;
  while (j > 0 && c.lengths[j] > d) --j;
  c.lastSample = static_cast<int>(j);
  Vector3 p = c.samples[j];
  std::size_t reached = j;
  if (j + 1 < n) {
    const float seg = c.lengths[j + 1] - c.lengths[j];
    // Coincident points make a segment of no length; taking its end avoids a division by zero.
    const float f = seg > 1e-9f ? (d - c.lengths[j]) / seg : 1.0f;
    p = Vector3::LerpUnclamped(c.samples[j], c.samples[j + 1], f);
    if (d >= c.lengths[j + 1] - 1e-5f * std::max(1.0f, total)) reached = j + 1;
  }
  if (d >= total) p = c.samples.back();
  WritePosition(*h.transform, local, p);
  const int wp = c.sampleWaypoint[reached];
  // Moving back lowers the index without a call, so the way-point is reported again on the next
  // forward pass.
  if (wp < c.lastWaypoint) {
    c.lastWaypoint = wp;
  } else if (wp > c.lastWaypoint) {
    const std::uint64_t gen = Stamp(i);
    for (int w = c.lastWaypoint + 1; w <= wp; ++w) {
      // Stored before the call, because the callback may interrupt this update. A long step from
      // way-point 0 to 3 reports 1, 2 and 3.
      c.lastWaypoint = w;
      if (fire && c.onWaypoint) {
        InvokeIndex(c.onWaypoint, w);
        if (Interrupted(i, gen)) return;
      }
    }
  }
}

}  // namespace engine
