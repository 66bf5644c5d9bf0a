// The analytics hub: game events and the ad layer's signals, re-raised for the registered connectors.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/AdResults.h"
#include "services/ads/QorImpressionData.h"
#include "services/analytics/AnalyticsParameters.h"
#include "services/analytics/QorAnalyticsConnectorBase.h"
#include "services/analytics/SupportedAnalyticsTools.h"

namespace airport {

/// A scene component kept across scene loads, for the whole run. When it is created it makes the
/// one connector of this build (QorUmbrinAnalyticsConnector), carries the legacy first-level flag
/// over, listens to the ad layer, hands the first-open report to the game-management client's
/// handshake gate and raises AnalyticsControllerInitialized, at which the connectors start
/// listening. Reports made before that reach no connector and are lost.
///
/// Ad signals pass on filtered: only a banner fill of the request results, only rewarded
/// finishes with a video source, only impressions with an ad unit and a currency.
/// Main thread only.
class QorAnalyticsController final : public engine::Component {
  ENGINE_COMPONENT(QorAnalyticsController, "Qorvane.Analytics.QorAnalyticsController")

 public:
  QorAnalyticsController() = default;
  /// A copy is a new hub without connectors (a copy never shares the original's).
  QorAnalyticsController(const QorAnalyticsController& other) : engine::Component(other) {}
  ~QorAnalyticsController() override;

  // ---- static events (main thread) ----
  static inline engine::StaticEvent<> InterstitialAttempted;
  static inline engine::StaticEvent<AdFormat> AdStarted;
  /// Only (Banner, Fill) is raised.
  static inline engine::StaticEvent<AdFormat, AdNetworkResult> AdRequestResult;
  /// (video source, result, the request's parameters); never with an empty source.
  static inline engine::StaticEvent<const std::string&, AdUserResult, const AnalyticsParameters&> RewardedVideoFinished;
  /// A copy of each valid impression.
  static inline engine::StaticEvent<const QorImpressionData&> ImpressionTracked;
  /// (event name, value to sum, parameters) of every Report.
  static inline engine::StaticEvent<const std::string&, std::optional<float>, const AnalyticsParameters&> ReportSent;
  static inline engine::StaticEvent<> AnalyticsControllerInitialized;

  static constexpr std::string_view _firstLevelCompletedKey = "gmFirstLevelCompleted";
  /// The first-level key an earlier version of the social connector kept; only its presence counts.
  static constexpr std::string_view LegacyFirstLevelCompletedKey = "facebookFirstLevelCompleted";

  /// Raises ReportSent with the same arguments when it has subscribers. Never fails.
  static void Report(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                     const AnalyticsParameters& parameters = {});
  /// Reports "FirstLevelCompleted" the first time it is called on this install.
  static void ReportFirstLevelCompleted();
  /// True once the first level has been reported on this install (the stored integer is 1).
  [[nodiscard]] static bool IsFirstLevelCompleted();

  /// The registered connectors; they live as long as the hub.
  [[nodiscard]] const std::map<SupportedAnalyticsTools, std::unique_ptr<QorAnalyticsConnectorBase>>& Connectors()
      const {
    return _qorvaneAnalyticsConnectors;
  }

  void Awake() override;

  /// "QorAnalyticsController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
  /// Every static event without subscribers (a new run in the same process).
  static void ResetStatics();

 private:
  static void SetFirstLevelCompleted(bool value);
  void OnInterstitialStartAttempted();
  void OnAdStarted(AdFormat format);
  void OnAdRequestResult(AdFormat format, AdNetworkResult result);
  void OnRewardedVideoFinished(const std::string& source, AdUserResult result, const AnalyticsParameters& parameters);
  void OnImpressionTrackedEvent(const QorImpressionData& data);

  std::map<SupportedAnalyticsTools, std::unique_ptr<QorAnalyticsConnectorBase>> _qorvaneAnalyticsConnectors;
  std::vector<engine::ScopedConnection> adLayer_;

  ENGINE_STATIC_RESET(QorAnalyticsController, ResetStatics);
};

}  // namespace airport
