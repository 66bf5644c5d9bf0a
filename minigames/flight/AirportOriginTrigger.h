// The approach zone over the flight world's airport: after the last drop-off it hands the plane to
// the automatic pilot and aims it along the landing path.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// A child of the airport (`AirportOriginBehaviour`). Acts once per showing, only for the plane's
/// drop-off handler and only while the airport is the flight's target.
class AirportOriginTrigger final : public engine::Component {
  ENGINE_COMPONENT(AirportOriginTrigger, "AirportOriginTrigger")

 public:
  AirportOriginTrigger() = default;
  AirportOriginTrigger(const AirportOriginTrigger& other) : engine::Component(other) {}

  [[nodiscard]] bool IsActivated() const { return _isActivated; }

  void OnEnable() override { _isActivated = false; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isActivated = false;
};

}  // namespace airport
