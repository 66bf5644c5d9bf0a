// A path computed for a requester: its status and way-points; an awaitable that is done once computed.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/nav/GridGraph.h"
#include "engine/routine/Awaitable.h"

namespace engine {

/// Paths are computed synchronously when requested, so a path object handed out is already done;
/// routines may still wait for it (co_yield path).
class NavPath final : public Awaitable {
 public:
  NavPath(PathStatus status, std::vector<Vector3> points) : status_(status), points_(std::move(points)) {}
  [[nodiscard]] bool IsDone() const override { return true; }
  [[nodiscard]] PathStatus Status() const { return status_; }
  [[nodiscard]] bool IsPartial() const { return status_ == PathStatus::Partial; }
  [[nodiscard]] bool Failed() const { return status_ == PathStatus::Failed; }
  /// From the requester's position to the end: the centres of the nodes passed, then the target
  /// itself when the path reaches its node, else the centre of the last node.
  [[nodiscard]] const std::vector<Vector3>& Points() const { return points_; }

 private:
  PathStatus status_;
  std::vector<Vector3> points_;
};

}  // namespace engine
