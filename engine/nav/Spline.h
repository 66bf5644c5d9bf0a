// A spline path through control points, measured by length, for spline followers.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

/// A Catmull-Rom curve through the control points ("_points", in the object's local space), from
/// the first to the last. Positions are looked up by distance along the curve in world units.
class Spline final : public Component {
  ENGINE_COMPONENT(Spline, "Engine.Spline")

  Spline() = default;
  Spline(const Spline& other) : Component(other), points_(other.points_) {}

  [[nodiscard]] const std::vector<Vector3>& Points() const { return points_; }
  void SetPoints(std::vector<Vector3> localPoints);
  /// World length of the curve (0 with fewer than two points).
  [[nodiscard]] float Length() const;
  /// World position `distance` units from the start (clamped to the curve).
  [[nodiscard]] Vector3 PositionAtDistance(float distance) const;
  /// Unit world direction of travel there.
  [[nodiscard]] Vector3 TangentAtDistance(float distance) const;

  void VisitFields(FieldVisitor& v) override;

 private:
  void Refresh() const;  ///< rebuilds the length table when the points or the pose changed
  [[nodiscard]] Vector3 LocalAt(float t) const;

  std::vector<Vector3> points_;
  // Length table in world space, for the pose it was built at.
  mutable std::vector<Vector3> samples_;
  mutable std::vector<float> lengths_;
  mutable bool dirty_ = true;
  mutable Vector3 builtPosition_{};
  mutable Quaternion builtRotation_{};
  mutable Vector3 builtScale_{};
};

}  // namespace engine
