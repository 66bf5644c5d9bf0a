// An overlay in the way: one the player can close (no video to be had, no connection) is closed
// once its close button shows; the loading overlay goes by itself.
#include <string>

#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/Thumb.h"
#include "ui/navigation/Nav.h"

namespace airport_app {

bool AnswerOverlayInTheWay(GoalContext& ctx) {
  airport::OverlayManager* overlays = airport::Nav::Overlay();
  airport::OverlayView* overlay = overlays != nullptr ? overlays->ActiveOverlayView() : nullptr;
  if (overlay == nullptr) return false;
  ctx.GetThumb().Lift();
  if (overlay->CloseButtonShown()) {
    ctx.Trace("autoplay: " + std::to_string(static_cast<long long>(ctx.Now())) + " s closes " + overlay->ContentType);
    overlays->CloseButtonClicked();
  }
  return true;
}

}  // namespace airport_app
