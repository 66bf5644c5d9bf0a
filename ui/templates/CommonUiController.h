// Turns two requests of the services SDK into screens once the game has started.
#pragma once

#include "engine/core/StaticReset.h"

namespace airport {

/// Static only. Initialize (once per run, before the first scene loads) listens to the services'
/// UpdateRequired and to the tracking pre-prompt request. Each shows its screen when the game
/// starts ("UpdateRequiredPopup" at the front of the popup wait list; "IDFAAuthorizationOverlay"
/// at once, or when the overlay showing then has closed). The game starts once a run, so a request
/// after the start shows nothing. The services raise the pre-prompt request only from a routine
/// nothing calls on Android. Subscriptions belong to the running world. Main thread only.
class CommonUiController {
 public:
  CommonUiController() = delete;

  /// Later calls do nothing (until the statics are reset).
  static void Initialize();
  static void OnUpdateRequired();
  static void OnIDFACustomUiAuthorizationInitiated(bool atStart, bool isInitial);

  [[nodiscard]] static bool IsInitialized();
  [[nodiscard]] static bool OpenedAtStart();
  [[nodiscard]] static bool IsInitial();
  static void ResetStatics();

  ENGINE_STATIC_RESET(CommonUiController, ResetStatics);
};

}  // namespace airport
