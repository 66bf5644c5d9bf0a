// The social-network connector: starts the social SDK, activates the app and sends its app events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/QorImpressionData.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/gm/QorGmIDFAController.h"

namespace airport {

/// Static, main thread only. Initialize runs once per run, after the first scene's components
/// were created and before they start: it starts the SDK (once; an SDK already initialised is
/// only activated), sets its advertiser-tracking flag (always true on Android) and activates the
/// app, and listens to the ad starts and impressions for the rest of the run. Events sent before
/// the SDK has finished starting are handed to it as they come.
class QorFacebookController {
 public:
  QorFacebookController() = delete;

  /// The start-up above; a second call in the same run does nothing.
  static void Initialize();
  /// Logs the app event `eventKey` with no value and the given parameters (none when empty).
  static void SendCustomEvent(const std::string& eventKey, const AnalyticsParameters& customParameters = {});
  /// Sends "level_reached_" + the level in decimal, without parameters.
  static void SendLevelReachedEvent(int levelReached);
  /// Logs the impression's revenue (as a float, "USD", unscaled) as a purchase-value event.
  static void OnImpressionTracked(const QorImpressionData& data);

  /// "QorFacebookController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
  /// Forgets the start and drops every subscription (a new run in the same process).
  static void ResetStatics();

 private:
  static void InitCallback();
  static void OnHideUmbrin(bool isGameShown);
  static void OnInitialize();
  static void ActivateApp();
  static void OnAuthorizationStatusChanged(IDFAAuthorizationStatus status);
  static void OnAdStarted(AdFormat format);

  static inline bool initialized_ = false;
  static inline engine::Connection authorization_;
  static inline std::vector<engine::Connection> adLayer_;

  ENGINE_STATIC_RESET(QorFacebookController, ResetStatics);
};

}  // namespace airport
