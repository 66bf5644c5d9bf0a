// The overlay that tells the player a connection is needed, and goes once the connection is back.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "ui/navigation/OverlayView.h"

namespace airport {

/// The view of "NoInternetOverlay". While it shows, the level's player stands still and the
/// overlay listens to the connectivity watch: a connection coming back closes it (animated), and
/// the player can move at once.
class NoInternetOverlay final : public OverlayView {
  ENGINE_COMPONENT(NoInternetOverlay, "NoInternetOverlay")

 public:
  NoInternetOverlay() = default;
  NoInternetOverlay(const NoInternetOverlay& other) : OverlayView(other) {}

  void Open(std::shared_ptr<ContentParams> params) override;
  void Close() override;

 private:
  void OnStatusChanged(bool connected);

  engine::ScopedConnection _statusChanged;
};

}  // namespace airport
