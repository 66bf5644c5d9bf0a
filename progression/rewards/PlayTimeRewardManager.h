// Play-time rewards: for now the signal that asks for the play-time reward popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class PlayTimeRewardManager {
 public:
  PlayTimeRewardManager() = delete;

  /// Asks for the play-time reward popup (the heads-up display's developer key raises it).
  static inline engine::StaticEvent<> OpenPlayRewardPopUpPropagation;

  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() { OpenPlayRewardPopUpPropagation.Clear(); }

  ENGINE_STATIC_RESET(PlayTimeRewardManager, ResetStatics);
};

}  // namespace airport
