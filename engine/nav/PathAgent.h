// A path-following agent: walks to its destination along grid paths when its manager updates it.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/nav/NavPath.h"

namespace engine {

class PathRequester;

/// The agent never updates itself: one manager calls UpdateAI of every agent once per frame. In it:
///  1. a path is requested, and computed at once, when none was ever requested, when the destination
///     moved since the last request (SetDestination marks it pending), after a Teleport, or when the
///     repath interval (scaled seconds; 0 = off) has passed while the end is not reached. Without a
///     destination the first request is a path to where the agent stands, so that its requester has a
///     path from the first update on;
///  2. unless stopped, the agent moves along the path at `speed` units per scaled second (the frame's
///     scaled delta), in the x-z plane, keeping its height;
///  3. reachedEndOfPath turns true within `endReachedDistance` of the path's end (x-z), and
///     TargetReachedPropagation is raised once, in the update in which it turns true for that path.
/// An unreachable destination gives a partial path to the reachable node nearest to it: arriving
/// there sets reachedEndOfPath but not reachedDestination.
class PathAgent final : public Component {
  ENGINE_COMPONENT(PathAgent, "Engine.PathAgent")

  PathAgent() = default;
  /// A copy has the settings, not the path or the subscriptions.
  PathAgent(const PathAgent& other);

  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  [[nodiscard]] float EndReachedDistance() const { return endReachedDistance_; }
  void SetEndReachedDistance(float d) { endReachedDistance_ = d < 0 ? 0 : d; }
  [[nodiscard]] float RepathInterval() const { return repathInterval_; }
  void SetRepathInterval(float seconds) { repathInterval_ = seconds < 0 ? 0 : seconds; }

  [[nodiscard]] bool HasDestination() const { return hasDestination_; }
  [[nodiscard]] Vector3 Destination() const { return destination_; }
  /// The point to walk to; a change beyond a hundredth of a unit leaves a path pending until the
  /// next UpdateAI.
  void SetDestination(Vector3 point);
  void ClearDestination() { hasDestination_ = false; }

  [[nodiscard]] bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  /// True while a requested path waits for the next UpdateAI.
  [[nodiscard]] bool PathPending() const { return pending_; }
  [[nodiscard]] bool ReachedEndOfPath() const { return reachedEnd_; }
  /// The end of the path was reached and it lies at the destination; never while a path is pending.
  [[nodiscard]] bool ReachedDestination() const;
  /// Puts the agent at `point`; with `clearPath` the followed path is dropped (reachedEndOfPath
  /// false) and a new one is requested at the next UpdateAI. The requester keeps its path object.
  void Teleport(Vector3 point, bool clearPath = true);
  /// The way-points still ahead.
  [[nodiscard]] std::size_t RemainingPoints() const { return Points().size() - next_; }

  /// Raised when the end of the current path is reached.
  Event<> TargetReachedPropagation;

  /// The per-frame work; called by the manager that owns the agents.
  void UpdateAI();

  void VisitFields(FieldVisitor& v) override;

 private:
  PathRequester* Requester();

  float speed_ = 3.5f;
  float endReachedDistance_ = 0.2f;
  float repathInterval_ = 0;
  bool hasDestination_ = false;
  Vector3 destination_{};
  bool stopped_ = false;
  bool pending_ = false;
  bool everRequested_ = false;
  Vector3 requested_{};
  double lastRequestTime_ = 0;
  bool pathComplete_ = false;  ///< the path ends at the node of the destination
  bool reachedEnd_ = false;
  bool raised_ = false;
  [[nodiscard]] const std::vector<Vector3>& Points() const;
  std::shared_ptr<const NavPath> path_;  ///< the way-points walked (shared with the requester)
  std::size_t next_ = 0;
  Handle<PathRequester> requester_;
};

}  // namespace engine
