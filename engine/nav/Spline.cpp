// Catmull-Rom splines with a world-space length table.
#include "engine/nav/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Samples the curve into world-space points with a running length beside each, then answers
// distance queries by searching those lengths. Each query calls Refresh first, which rebuilds both
// tables only when the points or the transform have changed. Distances are thus in world units,
// scale included. More samples per segment bring the polyline closer to the curve at the cost of
// memory and rebuild time.
constexpr int kSamplesPerSegment = 24;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents. For evenly spaced
// values 0, 1, 2, 3, t = 0.5 gives 1.5.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}
}  // namespace

void Spline::SetPoints(std::vector<Vector3> localPoints) {
  points_ = std::move(localPoints);
  dirty_ = true;
}

void Spline::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_points", points_);
  dirty_ = true;
}

Vector3 Spline::LocalAt(float t) const {
  // t in [0, segments].
  const int n = static_cast<int>(points_.size());
  // The clamp lets the end value belong to the last segment: with 4 points, t = 3 gives segment 2
  // and u = 1. It needs at least two points, which Refresh ensures.
  const int seg = std::clamp(static_cast<int>(t), 0, n - 2);
  const float u = t - static_cast<float>(seg);
  // The first and last segments lack an outer neighbour, so the end point is used twice.
  const Vector3 p0 = points_[static_cast<std::size_t>(std::max(seg - 1, 0))];
  const Vector3 p1 = points_[static_cast<std::size_t>(seg)];
  const Vector3 p2 = points_[static_cast<std::size_t>(seg + 1)];
  const Vector3 p3 = points_[static_cast<std::size_t>(std::min(seg + 2, n - 1))];
  return CatmullRom(p0, p1, p2, p3, u);
}

void Spline::Refresh() const {
  const Transform& t = GetTransform();
  const Vector3 pos = t.Position();
  const Quaternion rot = t.Rotation();
  const Vector3 scale = t.LossyScale();
  if (!dirty_ && pos == builtPosition_ && rot == builtRotation_ && scale == builtScale_) return;
  dirty_ = false;
  builtPosition_ = pos;
  builtRotation_ = rot;
  builtScale_ = scale;
  samples_.clear();
  lengths_.clear();
  // The tables stay empty for fewer than two points, and the queries test for that.
  if (points_.size() < 2) return;
  const int segments = static_cast<int>(points_.size()) - 1;
  const int count = segments * kSamplesPerSegment;
  samples_.reserve(static_cast<std::size_t>(count + 1));
  lengths_.reserve(static_cast<std::size_t>(count + 1));
  for (int k = 0; k <= count; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(kSamplesPerSegment);
    // The last sample takes the control point itself, free of rounding. Three points give 48 steps
    // and 49 samples.
    const Vector3 local = k == count ? points_.back() : LocalAt(u);
    samples_.push_back(pos + rot * Vector3::Scale(scale, local));
    lengths_.push_back(k == 0 ? 0.0f
                              : lengths_.back() + Vector3::Distance(samples_[samples_.size() - 2], samples_.back()));
  }
}

float Spline::Length() const {
  Refresh();
  return lengths_.empty() ? 0.0f : lengths_.back();
}

Vector3 Spline::PositionAtDistance(float distance) const {
  Refresh();
  if (samples_.empty()) return points_.empty() ? GetTransform().Position() : GetTransform().TransformPoint(points_[0]);
  const float total = lengths_.back();
  const float d = std::clamp(distance, 0.0f, total);
  if (d >= total) return samples_.back();
  // Finds the first sample beyond d: for lengths 0, 2, 5 and d = 3, j is 2 and f is (3 - 2) / 3, a
  // third of the way.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  const std::size_t j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
  const float seg = lengths_[j] - lengths_[j - 1];
  const float f = seg > 1e-9f ? (d - lengths_[j - 1]) / seg : 0.0f;
  return Vector3::LerpUnclamped(samples_[j - 1], samples_[j], f);
}

Vector3 Spline::TangentAtDistance(float distance) const {
  Refresh();
  if (samples_.size() < 2) return GetTransform().Forward();
  const float total = lengths_.back();
  const float d = std::clamp(distance, 0.0f, total);
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  std::size_t j = static_cast<std::size_t>(it - lengths_.begin());
  // At the full length the search returns the end of the table; the clamp then selects the last
  // step.
  j = std::clamp<std::size_t>(j, 1, samples_.size() - 1);
  return (samples_[j] - samples_[j - 1]).Normalized();
}

}  // namespace engine
