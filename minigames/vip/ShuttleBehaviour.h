// The VIP shuttle vehicle parked at a stop: for now its sliding door.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace airport {

/// The drive itself is not in this build; the door is what the VIP queue reads.
class ShuttleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ShuttleBehaviour, "ShuttleBehaviour")

 public:
  ShuttleBehaviour() = default;
  ShuttleBehaviour(const ShuttleBehaviour& other) : engine::Component(other) {}

  /// Closing clears the flag at once; opening sets it once the door has slid open after
  /// `durationDelay` seconds of game time.
  void ToggleDoor(bool open, float durationDelay);
  [[nodiscard]] bool IsDoorOpened() const { return _isDoorOpened; }
  /// A hired driver's drive runs.
  [[nodiscard]] bool IsInMiniGame() const { return _isInMiniGame; }

 private:
  bool _isDoorOpened = false;
  bool _isInMiniGame = false;
  engine::Tween _doorTween;
};

}  // namespace airport
