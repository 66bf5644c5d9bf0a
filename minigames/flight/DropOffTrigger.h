// The contact zone of a drop-off point: the plane entering it at the active point lets its passengers out.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// A child of its drop-off point. Acts once per showing, only for the plane's drop-off handler and
/// only while its point is the flight's active target.
class DropOffTrigger final : public engine::Component {
  ENGINE_COMPONENT(DropOffTrigger, "DropOffTrigger")

 public:
  DropOffTrigger() = default;
  DropOffTrigger(const DropOffTrigger& other) : engine::Component(other) {}

  [[nodiscard]] bool IsActivated() const { return _isActivated; }

  void OnEnable() override { _isActivated = false; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isActivated = false;
};

}  // namespace airport
