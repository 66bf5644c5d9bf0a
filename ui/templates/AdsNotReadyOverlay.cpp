/*
 * Runs the base view's Open and Close first, then stops the player or gives the speed back.
 */
#include "ui/templates/AdsNotReadyOverlay.h"

#include <utility>

#include "ui/templates/LevelPlayerSpeed.h"

namespace airport {

void AdsNotReadyOverlay::Open(std::shared_ptr<ContentParams> params) {
  OverlayView::Open(std::move(params));
  StopLevelPlayer();
}

void AdsNotReadyOverlay::Close() {
  OverlayView::Close();
  RestoreLevelPlayer(0);
}

}  // namespace airport
