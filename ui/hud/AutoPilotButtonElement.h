// The flight overlay's auto-pilot button: for now the signal it raises when pressed.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class AutoPilotButtonElement {
 public:
  AutoPilotButtonElement() = delete;

  /// (engaged) Raised with true when the player hands the plane to the auto-pilot.
  static inline engine::StaticEvent<bool> AutoPilotEngaged;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() { AutoPilotEngaged.Clear(); }

  ENGINE_STATIC_RESET(AutoPilotButtonElement, ResetStatics);
};

}  // namespace airport
