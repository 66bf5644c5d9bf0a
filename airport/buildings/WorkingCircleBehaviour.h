// The ring on the floor of a building's work spot; workers stand on it.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// Pulses while the player works on it.
class WorkingCircleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(WorkingCircleBehaviour, "WorkingCircleBehaviour")

 public:
  void StartCircleAnimation() { _isAnimating = true; }
  void StopCircleAnimation() { _isAnimating = false; }
  [[nodiscard]] bool IsAnimating() const { return _isAnimating; }

 private:
  bool _isAnimating = false;
};

}  // namespace airport
