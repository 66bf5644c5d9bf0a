// The connector that records the hub's events as custom events of the engine's analytics service.
#pragma once

#include "services/analytics/QorAnalyticsConnectorBase.h"

namespace airport {

/// Starts the engine's analytics service (environment "production") when the hub has started,
/// without waiting for it, then listens to the hub. Every event becomes one custom event; a
/// recording that fails is logged and dropped (nothing is retried or queued).
class QorUmbrinAnalyticsConnector final : public QorAnalyticsConnectorBase {
 public:
  QorUmbrinAnalyticsConnector() = default;

  /// "Umbrin Analytics".
  [[nodiscard]] std::string ConnectorName() const override;
  void InitializeConnector() override;
  /// Records `eventName` with the non-null parameters as text and, when given, "valueToSum".
  void Report(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
              const AnalyticsParameters& parameters = {}) override;
  void OnInterstitialAttempted() override;
  void OnAdStarted(AdFormat adFormat) override;
  void OnAdRequestResult(AdFormat adFormat, AdNetworkResult adNetworkResult) override;
  void OnRewardedVideoFinished(const std::string& videoSource, AdUserResult adUserResult,
                               const AnalyticsParameters& parameters) override;
  void OnImpressionTracked(const QorImpressionData& impressionData) override;

 private:
  static void InitializeUmbrinServices();
};

}  // namespace airport
