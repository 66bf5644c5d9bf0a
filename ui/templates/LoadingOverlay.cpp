/*
 * Stops the level's player after the base view's Open and schedules the speed's return after its
 * Close.
 */
#include "ui/templates/LoadingOverlay.h"

#include <utility>

#include "ui/templates/LevelPlayerSpeed.h"

namespace airport {

void LoadingOverlay::Open(std::shared_ptr<ContentParams> params) {
  OverlayView::Open(std::move(params));
  StopLevelPlayer();
}

void LoadingOverlay::Close() {
  OverlayView::Close();
  RestoreLevelPlayer(kRestoreDelay);
}

}  // namespace airport
