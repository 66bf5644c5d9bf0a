// Spline followers: advance by scaled time, place the object, raise the end once.
#include "engine/nav/SplineFollower.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Spline.h"

namespace engine {

// Each update turns speed and scaled frame time into a distance along the spline, clamps it to the
// curve's length and writes the matching pose to the object's transform. SetPosition and SetSpline
// use the same placing step, so distance and object move together. A shared flag keeps the end
// event from repeating; a copy starts with it cleared and without the source's event handlers.
SplineFollower::SplineFollower(const SplineFollower& other)
    : Component(other),
      spline_(other.spline_),
      speed_(other.speed_),
      position_(other.position_),
      playing_(other.playing_),
      followRotation_(other.followRotation_) {}

void SplineFollower::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_spline", spline_);
  Field(v, "_speed", speed_);
  Field(v, "_playOnStart", playing_);
  Field(v, "_followRotation", followRotation_);
}

void SplineFollower::SetSpline(Spline* spline) {
  spline_ = spline;
  position_ = 0;
  endRaised_ = false;
  if (spline) Place();
}

void SplineFollower::SetPosition(float units) {
  Spline* s = spline_.Get();
  if (!s) {
    position_ = 0;
    return;
  }
  position_ = std::clamp(units, 0.0f, s->Length());
  if (position_ < s->Length()) endRaised_ = false;
  Place();
}

float SplineFollower::RelativePosition() const {
  const Spline* s = spline_.Get();
  if (!s) return 0;
  const float length = s->Length();
  // A spline without length counts as finished, which also avoids dividing by zero.
  return length > 0 ? position_ / length : 1.0f;
}

void SplineFollower::SetRelativePosition(float t) {
  if (Spline* s = spline_.Get()) SetPosition(std::clamp(t, 0.0f, 1.0f) * s->Length());
}

void SplineFollower::Place() {
  const Spline* s = spline_.Get();
  if (!s) return;
  Transform& t = GetTransform();
  t.SetPosition(s->PositionAtDistance(position_));
  if (followRotation_) {
    const Vector3 dir = s->TangentAtDistance(position_);
    // A direction near zero gives no heading, so the old rotation stays.
    if (dir.SqrMagnitude() > 1e-8f) t.SetRotation(Quaternion::LookRotation(dir, Vector3::Up()));
  }
}

void SplineFollower::Update() {
  Spline* s = spline_.Get();
  if (!s || !playing_) return;
  const float length = s->Length();
  // At 9.5 of 10 units, a step of 1 lands on exactly 10.
  position_ = std::clamp(position_ + speed_ * GetWorld().Time().deltaTime, 0.0f, length);
  Place();
  if (position_ >= length && !endRaised_) {
    // Set before raising, so a handler that calls SetPosition(0) can clear it again.
    endRaised_ = true;
    EndReached.Raise(*this);
  }
}

}  // namespace engine
