// The day offer popup: for now its content id and the notice that it closed, which lets the pacing
// offer again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class NewInterstitialDaySystemPopup final : public engine::Component {
  ENGINE_COMPONENT(NewInterstitialDaySystemPopup, "NewInterstitialDaySystemPopup")

 public:
  /// The popup's content id.
  static constexpr const char* ContentType = "NewInterstitialDaySystemPopup";
  /// Raised when the popup has closed through Close (an immediate close raises nothing).
  static inline engine::StaticEvent<> InterstitialPopUpClosed;

  static void ResetStatics() { InterstitialPopUpClosed.Clear(); }
  ENGINE_STATIC_RESET(NewInterstitialDaySystemPopup, ResetStatics);
};

}  // namespace airport
