// The mission card's signals to and from the mission chain.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// The card on the heads-up display that shows the active mission. The chain sets its first
/// mission only once `UIInitialized` holds (the card has started, shown or not).
class QuestPanel {
 public:
  /// The card's button: the chain points the camera at the mission's place.
  static inline engine::Event<> OnQuestButtonClicked;
  /// The card closed after its claim: the chain pays the reward and sets the next mission.
  static inline engine::Event<> OnClaimButtonClicked;
  /// Set once the card has started.
  static inline bool UIInitialized = false;

  static void ResetStatics() {
    OnQuestButtonClicked.Clear();
    OnClaimButtonClicked.Clear();
    UIInitialized = false;
  }

  ENGINE_STATIC_RESET(QuestPanel, ResetStatics);
};

}  // namespace airport
