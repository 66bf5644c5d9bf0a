// The agent's update: repath when due, walk the way-points, report the end of the path.
#include "engine/nav/PathAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathRequester.h"

namespace engine {
namespace {
// Each UpdateAI call first requests a path if one is due, then walks the way-points, then tests
// for the end of the path. SetDestination and Teleport only record what is wanted; the request
// itself waits for that call. The path and the index of the next way-point belong together, so
// replacing the path resets the index and the end flags. This distance is the x-z change of
// destination that is tolerated without a new path.
constexpr float kRepathDistance = 0.01f;

float DistanceXZ(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

PathAgent::PathAgent(const PathAgent& other)
    : Component(other),
      speed_(other.speed_),
      endReachedDistance_(other.endReachedDistance_),
      repathInterval_(other.repathInterval_) {}

const std::vector<Vector3>& PathAgent::Points() const {
  static const std::vector<Vector3> kNone;
  return path_ ? path_->Points() : kNone;
}

void PathAgent::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_speed", speed_);
  Field(v, "_endReachedDistance", endReachedDistance_);
  Field(v, "_repathRate", repathInterval_);
}

void PathAgent::SetDestination(Vector3 point) {
  // Pending when it differs from what the current path was requested for.
  if (!everRequested_ || !hasDestination_ || DistanceXZ(point, requested_) > kRepathDistance) pending_ = true;
  hasDestination_ = true;
  destination_ = point;
}

bool PathAgent::ReachedDestination() const {
  if (!reachedEnd_ || pending_ || !hasDestination_ || !pathComplete_) return false;
  // The extra hundredth covers destination changes too small to cause a new request: the path may
  // end that far from the current destination. With the default distance of 0.2 the limit is 0.21.
  return DistanceXZ(GetTransform().Position(), destination_) <= endReachedDistance_ + kRepathDistance;
}

void PathAgent::Teleport(Vector3 point, bool clearPath) {
  GetTransform().SetPosition(point);
  if (!clearPath) return;
  path_.reset();
  next_ = 0;
  reachedEnd_ = false;
  raised_ = false;
  pathComplete_ = false;
  pending_ = true;
}

PathRequester* PathAgent::Requester() {
  if (!requester_) requester_ = GetComponent<PathRequester>();
  return requester_.Get();
}

void PathAgent::UpdateAI() {
  World& world = GetWorld();
  Transform& t = GetTransform();
  Vector3 position = t.Position();
  const double now = world.Time().time;

  // Reaching the end stops the timed requests. With an interval of 0.5 and a request at 2.0, the
  // next is due at 2.5.
  const bool intervalDue = repathInterval_ > 0 && !reachedEnd_ && now - lastRequestTime_ >= repathInterval_;
  if (!everRequested_ || pending_ || intervalDue) {
    const Vector3 target = hasDestination_ ? destination_ : position;
    std::shared_ptr<NavPath> path;
    if (PathRequester* requester = Requester()) {
      path = requester->StartPath(position, target);
    } else {
      // No requester on the object: a straight line (no graph rules apply without one).
      path = std::make_shared<NavPath>(PathStatus::Complete, std::vector<Vector3>{target});
    }
    next_ = 0;
    pathComplete_ = path->Status() == PathStatus::Complete;
    path_ = std::move(path);
    everRequested_ = true;
    pending_ = false;
    requested_ = target;
    lastRequestTime_ = now;
    reachedEnd_ = false;
    raised_ = false;
  }

  const std::shared_ptr<const NavPath> walked = path_;  // kept while a handler may change the path
  const std::vector<Vector3>& points = Points();
  if (!stopped_ && next_ < points.size()) {
    float step = speed_ * world.Time().deltaTime;
    while (step > 0 && next_ < points.size()) {
      Vector3 goal = points[next_];
      // Way-points are flattened to the agent's height, so the move below never changes y.
      goal.y = position.y;
      const float d = DistanceXZ(position, goal);
      // One frame may pass several way-points: a step of 0.5 with the next point 0.2 away leaves
      // 0.3 for the one after. A distance of zero also lands here, so the division below always
      // has a positive divisor.
      if (d <= step) {
        position = goal;
        step -= d;
        ++next_;
      } else {
        position += (goal - position) * (step / d);
        step = 0;
      }
    }
    t.SetPosition(position);
  }

  if (!points.empty() && !reachedEnd_) {
    // This runs for a stopped agent too. A failed path has no points and so never counts as
    // reached.
    reachedEnd_ = next_ >= points.size() || DistanceXZ(position, points.back()) <= endReachedDistance_;
    if (reachedEnd_ && !raised_) {
      // Set before raising, so that a handler calling Teleport has its reset of the flags stand.
      raised_ = true;
      TargetReachedPropagation.Raise();
    }
  }
}

}  // namespace engine
