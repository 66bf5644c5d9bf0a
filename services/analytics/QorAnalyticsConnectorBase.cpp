// The connectors' shared subscriptions and debug lines.
#include "services/analytics/QorAnalyticsConnectorBase.h"

#include "services/analytics/QorAnalyticsController.h"

namespace airport {

const QorLog& QorAnalyticsConnectorBase::qorLog() {
  static const QorLog log{"QorAnalyticsConnectorBase", DebugLevels::Debug};
  return log;
}

// Only subscribes, because a virtual call from this constructor would not reach the derived class.
// When the hub raises the event the object is complete, and the lambda runs the derived
// InitializeConnector. A connector therefore has to exist before the hub raises its start, or it
// never begins to listen.
QorAnalyticsConnectorBase::QorAnalyticsConnectorBase()
    : initialization_(QorAnalyticsController::AnalyticsControllerInitialized.Add(engine::World::CurrentOwner(),
                                                                                 [this] { InitializeConnector(); })) {}

// An override that leaves out this base call gets no hub events, since the subscribing happens
// here.
void QorAnalyticsConnectorBase::InitializeConnector() {
  qorLog().Debug("Connector for " + ConnectorName() + " initializing.");
  SubscribeToAnalyticsController();
  qorLog().Debug(ConnectorName() + " Connector listening...");
}

void QorAnalyticsConnectorBase::SubscribeToAnalyticsController() {
  // The hub raises its start once per run; a connector listens to each of its events once.
  if (!subscriptions_.empty()) return;
  using Hub = QorAnalyticsController;
  // Each lambda calls a virtual method, so the event lands in the derived connector's override.
  // They capture this, which is sound because the scoped connections are members and end with the
  // object. Arguments passed by reference are good for the call only; an override that needs them
  // later must copy them.
  subscriptions_.emplace_back(Hub::ReportSent.Add(engine::World::CurrentOwner(),
                                                  [this](const std::string& name, std::optional<float> value,
                                                         const AnalyticsParameters& p) { Report(name, value, p); }));
  subscriptions_.emplace_back(
      Hub::InterstitialAttempted.Add(engine::World::CurrentOwner(), [this] { OnInterstitialAttempted(); }));
  subscriptions_.emplace_back(
      Hub::AdStarted.Add(engine::World::CurrentOwner(), [this](AdFormat f) { OnAdStarted(f); }));
  subscriptions_.emplace_back(Hub::AdRequestResult.Add(
      engine::World::CurrentOwner(), [this](AdFormat f, AdNetworkResult r) { OnAdRequestResult(f, r); }));
  subscriptions_.emplace_back(Hub::RewardedVideoFinished.Add(
      engine::World::CurrentOwner(), [this](const std::string& s, AdUserResult r, const AnalyticsParameters& p) {
        OnRewardedVideoFinished(s, r, p);
      }));
  subscriptions_.emplace_back(Hub::ImpressionTracked.Add(
      engine::World::CurrentOwner(), [this](const QorImpressionData& d) { OnImpressionTracked(d); }));
}

// The casts mark the arguments as unused on purpose: the base writes only the line, and sending is
// left to the override.
void QorAnalyticsConnectorBase::Report(const std::string& eventName, std::optional<float> valueToSum,
                                       const AnalyticsParameters& parameters) {
  (void)eventName;
  (void)valueToSum;
  (void)parameters;
  qorLog().Debug("Trying to send custom event report with " + ConnectorName());
}

void QorAnalyticsConnectorBase::OnInterstitialAttempted() {
  qorLog().Debug("Trying to send interstitial attempt report with " + ConnectorName());
}

void QorAnalyticsConnectorBase::OnAdStarted(AdFormat adFormat) {
  (void)adFormat;
  qorLog().Debug("Trying to send ad start report with " + ConnectorName());
}

// The hub passes on only a banner fill, so an override here does not see failed requests or other
// formats.
void QorAnalyticsConnectorBase::OnAdRequestResult(AdFormat adFormat, AdNetworkResult adNetworkResult) {
  (void)adFormat;
  (void)adNetworkResult;
  qorLog().Debug("Trying to send ad request result report with " + ConnectorName());
}

// The hub turns away finishes without a source first, so videoSource holds text when the call
// comes from it.
void QorAnalyticsConnectorBase::OnRewardedVideoFinished(const std::string& videoSource, AdUserResult adUserResult,
                                                        const AnalyticsParameters& parameters) {
  (void)videoSource;
  (void)adUserResult;
  (void)parameters;
  qorLog().Debug("Trying to send rewarded video finish report with " + ConnectorName());
}

// Ad unit and currency are not empty when the hub calls this, but the revenue may still be 0.
void QorAnalyticsConnectorBase::OnImpressionTracked(const QorImpressionData& impressionData) {
  (void)impressionData;
  qorLog().Debug("Trying to send  impression track report with " + ConnectorName());
}

}  // namespace airport
