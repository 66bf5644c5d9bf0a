// Moves its object along a spline at a speed and tells when it reaches the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class Spline;

/// Each frame while enabled and playing on a spline, the position advances by speed x the frame's
/// scaled delta (units per second, negative runs back), clamped to the spline, and the object is
/// placed there (and turned along the curve unless told not to). Reaching the end raises EndReached
/// once; the follower then stays there (no loop) until moved back or given another spline.
class SplineFollower final : public Component {
  ENGINE_COMPONENT(SplineFollower, "Engine.SplineFollower")

  SplineFollower() = default;
  SplineFollower(const SplineFollower& other);

  [[nodiscard]] Spline* GetSpline() const { return spline_.Get(); }
  /// Starts at the beginning of the new spline; none: the follower rests where it is.
  void SetSpline(Spline* spline);
  [[nodiscard]] float Speed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  [[nodiscard]] bool FollowRotation() const { return followRotation_; }
  void SetFollowRotation(bool on) { followRotation_ = on; }

  /// Units travelled from the start of the spline.
  [[nodiscard]] float Position() const { return position_; }
  /// Moves there at once (clamped).
  void SetPosition(float units);
  /// 0 at the start, 1 at the end (0 without a spline).
  [[nodiscard]] float RelativePosition() const;
  void SetRelativePosition(float t);

  /// Raised once on reaching the end; the argument is the follower.
  Event<SplineFollower&> EndReached;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Place();

  Handle<Spline> spline_;
  float speed_ = 0;
  float position_ = 0;
  bool playing_ = false;
  bool followRotation_ = true;
  bool endRaised_ = false;
};

}  // namespace engine
