// The plane's drop-off handler: lets each point's share of the passengers jump out, two ticket gains
// each, then moves the flight on to its next target.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace airport {

class PlaneTrigger final : public engine::Component {
  ENGINE_COMPONENT(PlaneTrigger, "PlaneTrigger")

 public:
  PlaneTrigger() = default;
  PlaneTrigger(const PlaneTrigger& other) : engine::Component(other) {}

  static constexpr float DropInterval = 0.2f;
  /// A dropped passenger flies to the point in this time, shrinking from this scale to nothing.
  static constexpr float FallSeconds = 2.0f;
  static constexpr float FallingScale = 15.0f;
  /// The point shrinks away in this time once its first passenger has landed.
  static constexpr float PointShrinkSeconds = 0.5f;

  /// At the active point: its share (all that are left at the last point), plus the carry.
  void DropOffPassenger();
  /// One passenger out: two ticket gains, and a passenger flying down to the active point;
  /// `landed` is shared by one point's passengers (the first to land shrinks the point).
  void DropOne(const std::shared_ptr<bool>& landed);
  [[nodiscard]] int DropOffCount() const { return _dropOffCount; }
  /// Passengers the last call let out.
  [[nodiscard]] int LastDropped() const { return _lastDropped; }

  void OnEnable() override;

 private:
  int _dropOffCount = 0;
  /// Added to the next point's share; kept from flight to flight.
  int _dropOffModifier = -1;
  int _lastDropped = 0;
};

}  // namespace airport
