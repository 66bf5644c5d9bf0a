// The home button of the flight and seating overlays: for now the signal it raises when pressed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class HomeButtonElement {
 public:
  HomeButtonElement() = delete;

  /// The player asked to leave the seating game; the seating game listens while it is shown.
  static inline engine::StaticEvent<> OnHomeButtonClicked;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() { OnHomeButtonClicked.Clear(); }

  ENGINE_STATIC_RESET(HomeButtonElement, ResetStatics);
};

}  // namespace airport
