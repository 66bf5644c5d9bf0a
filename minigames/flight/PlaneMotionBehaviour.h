// The plane of the flight mini-game: for now its forward speed, which the world-map airports stop and restart.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

class PlaneMotionBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PlaneMotionBehaviour, "PlaneMotionBehaviour")

 public:
  PlaneMotionBehaviour() = default;
  PlaneMotionBehaviour(const PlaneMotionBehaviour& other)
      : engine::Component(other), _forwardSpeed(other._forwardSpeed) {}

  /// The cruising speed, units per second.
  static constexpr float CruisingSpeed = 150.0f;

  [[nodiscard]] float ForwardSpeed() const { return _forwardSpeed; }
  void SetForwardSpeed(float speed) { _forwardSpeed = speed; }

  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_forwardSpeed", _forwardSpeed); }

 private:
  float _forwardSpeed = CruisingSpeed;
};

}  // namespace airport
