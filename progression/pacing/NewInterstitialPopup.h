// The double-it offer popup: for now a plain view with its content id and the notice of its close,
// which lets the pacing offer again.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "ui/navigation/PopupView.h"

namespace airport {

/// A popup view; for now a plain one whose animated close tells the pacing.
class NewInterstitialPopup final : public PopupView {
  ENGINE_COMPONENT(NewInterstitialPopup, "NewInterstitialPopup")

 public:
  /// The popup's content id, which the pacing registers (navigation type Stack).
  static constexpr const char* kContentType = "NewInterstitialPopup";
  /// Raised when the popup has closed through Close (an immediate close raises nothing).
  static inline engine::StaticEvent<> InterstitialPopUpClosed;

  /// The view's animated close, then InterstitialPopUpClosed. The immediate close (ClosePopupNow)
  /// raises nothing.
  void Close() override;

  static void ResetStatics() { InterstitialPopUpClosed.Clear(); }
  ENGINE_STATIC_RESET(NewInterstitialPopup, ResetStatics);
};

}  // namespace airport
