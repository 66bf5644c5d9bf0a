// The double-it offer popup: for now its content id and the notice that it closed, which lets the
// pacing offer again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class NewInterstitialPopup final : public engine::Component {
  ENGINE_COMPONENT(NewInterstitialPopup, "NewInterstitialPopup")

 public:
  /// The popup's content id, which the pacing registers (navigation type Stack).
  static constexpr const char* ContentType = "NewInterstitialPopup";
  /// Raised when the popup has closed through Close (an immediate close raises nothing).
  static inline engine::StaticEvent<> InterstitialPopUpClosed;

  static void ResetStatics() { InterstitialPopUpClosed.Clear(); }
  ENGINE_STATIC_RESET(NewInterstitialPopup, ResetStatics);
};

}  // namespace airport
