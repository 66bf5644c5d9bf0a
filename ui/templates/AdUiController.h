// Puts up what the player sees while the ads layer fetches a rewarded video, and when none came.
#pragma once

#include "engine/core/StaticReset.h"
#include "foundation/connectivity/AdFormat.h"
#include "services/ads/AdResults.h"

namespace airport {

/// Static only. Initialize (once per run, before the first scene loads) listens to the ads facade's
/// StartedToWaitForRewardedVideo: the wait shows "LoadingOverlay" (any other overlay gives way to
/// it first). During the wait it also listens to the two ends: the fill arrived
/// (StoppedToWaitForRewardedVideo) closes the active overlay; the rewarded video finished with
/// NotAvailable (no fill within the wait) swaps the loading overlay for "AdsNotReadyOverlay", one
/// physics step after the loading overlay has closed, the player stopped all along; any other
/// rewarded result closes the active
/// overlay. Subscriptions belong to the running world. Main thread only.
class AdUiController {
 public:
  AdUiController() = delete;

  /// Later calls do nothing (until the statics are reset).
  static void Initialize();
  static void OnStartedToWaitForRewardedVideo();
  static void OnStoppedToWaitForRewardedVideo();
  static void OnAdFinished(AdFormat format, AdUserResult result);
  /// Shows "ConsentOverlay" once the game has started. Nothing in the game calls it: the ads
  /// layer asks for consent through the consent SDK's own dialog.
  static void OnConsentTriggered();
  static void ConsentOnGameStarted();

  [[nodiscard]] static bool IsInitialized();
  /// Between a wait's start and its end.
  [[nodiscard]] static bool IsListeningToWaitEnd();
  static void ResetStatics();

 private:
  static void StopListeningToWaitEnd();

  ENGINE_STATIC_RESET(AdUiController, ResetStatics);
};

}  // namespace airport
