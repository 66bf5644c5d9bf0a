// Base of the analytics connectors: one connector forwards the hub's events to one analytics service.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/AdResults.h"
#include "services/ads/QorImpressionData.h"
#include "services/analytics/AnalyticsParameters.h"

namespace airport {

/// A plain object owned by the hub (QorAnalyticsController) for the run. Its construction
/// subscribes InitializeConnector to the hub's AnalyticsControllerInitialized; InitializeConnector
/// then subscribes the operations to the hub's static events (once). Every base operation writes
/// one debug line and nothing else; a derived connector calls the base first. The subscriptions
/// end with the connector. Main thread only.
class QorAnalyticsConnectorBase {
 public:
  virtual ~QorAnalyticsConnectorBase() = default;
  QorAnalyticsConnectorBase(const QorAnalyticsConnectorBase&) = delete;
  QorAnalyticsConnectorBase& operator=(const QorAnalyticsConnectorBase&) = delete;

  /// The display name of the service.
  [[nodiscard]] virtual std::string ConnectorName() const = 0;
  virtual void InitializeConnector();
  virtual void Report(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                      const AnalyticsParameters& parameters = {});
  virtual void OnInterstitialAttempted();
  virtual void OnAdStarted(AdFormat adFormat);
  virtual void OnAdRequestResult(AdFormat adFormat, AdNetworkResult adNetworkResult);
  virtual void OnRewardedVideoFinished(const std::string& videoSource, AdUserResult adUserResult,
                                       const AnalyticsParameters& parameters);
  virtual void OnImpressionTracked(const QorImpressionData& impressionData);

  /// Subscribes the operations to the hub's static events, in declared order; a second call does nothing.
  void SubscribeToAnalyticsController();

  /// "QorAnalyticsConnectorBase", minimum Debug; shared by all connectors.
  [[nodiscard]] static const QorLog& qorLog();

 protected:
  QorAnalyticsConnectorBase();

 private:
  engine::ScopedConnection initialization_;
  std::vector<engine::ScopedConnection> subscriptions_;
};

}  // namespace airport
