// The overlay that covers a wait (a rewarded video being fetched, a popup's content loading).
#pragma once

#include <memory>

#include "ui/navigation/OverlayView.h"

namespace airport {

/// The view of "LoadingOverlay". While it shows, the level's player stands still; it moves again
/// 1 s (fixed-step clock) after the overlay starts closing.
class LoadingOverlay final : public OverlayView {
  ENGINE_COMPONENT(LoadingOverlay, "LoadingOverlay")

 public:
  /// How long after the close the player gets its speed back, in seconds.
  static constexpr float kRestoreDelay = 1.0f;

  LoadingOverlay() = default;
  LoadingOverlay(const LoadingOverlay& other) = default;

  void Open(std::shared_ptr<ContentParams> params) override;
  void Close() override;
};

}  // namespace airport
