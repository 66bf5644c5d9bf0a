/*
 * Holds the level's player still until the connection returns, which asks for the animated close.
 */
#include "ui/templates/NoInternetOverlay.h"

#include <utility>

#include "foundation/connectivity/InternetConnectionController.h"
#include "ui/templates/LevelPlayerSpeed.h"

namespace airport {

void NoInternetOverlay::Open(std::shared_ptr<ContentParams> params) {
  OverlayView::Open(std::move(params));
  _statusChanged = InternetConnectionController::StatusChanged().Add(*this, &NoInternetOverlay::OnStatusChanged);
  StopLevelPlayer();
}

void NoInternetOverlay::OnStatusChanged(bool connected) {
  if (connected) CloseOverlay();
}

void NoInternetOverlay::Close() {
  OverlayView::Close();
  // Dropped at close, so later status changes no longer reach this view.
  _statusChanged.Disconnect();
  RestoreLevelPlayer(0);
}

}  // namespace airport
