// The overlay that tells the player no rewarded video could be had.
#pragma once

#include <memory>

#include "ui/navigation/OverlayView.h"

namespace airport {

/// The view of "AdsNotReadyOverlay". While it shows, the level's player stands still; the player
/// moves again as soon as it starts closing (its close button).
class AdsNotReadyOverlay final : public OverlayView {
  ENGINE_COMPONENT(AdsNotReadyOverlay, "AdsNotReadyOverlay")

 public:
  AdsNotReadyOverlay() = default;
  AdsNotReadyOverlay(const AdsNotReadyOverlay& other) = default;

  void Open(std::shared_ptr<ContentParams> params) override;
  void Close() override;
};

}  // namespace airport
