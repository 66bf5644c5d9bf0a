// The analytics hub's start-up, forwarding rules and one-time reports.
#include "services/analytics/QorAnalyticsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/QorUmbrinAnalyticsConnector.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

const QorLog& QorAnalyticsController::Log() {
  static const QorLog log{"QorAnalyticsController", DebugLevels::Debug};
  return log;
}

QorAnalyticsController::~QorAnalyticsController() = default;

// The order carries the start: join the world, create the connectors, listen to the ads layer, and
// raise the start event last. Connectors hear that event only if they were built before it.
void QorAnalyticsController::Awake() {
  // Comes before any subscription so that the statics filled below are cleared when this world
  // ends.
  AnalyticsRun::Join();
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // Building the connector already subscribes it to AnalyticsControllerInitialized; the map owns
  // it from then on.
  _qorvaneAnalyticsConnectors[SupportedAnalyticsTools::UmbrinAnalytics] =
      std::make_unique<QorUmbrinAnalyticsConnector>();
  Log().Debug("Initializing the controller.");
  // Only the presence of the old key counts, its value is not read. Players who passed the level
  // under that key get the new flag set without a report.
  if (GmPreferences::HasKey(LegacyFirstLevelCompletedKey)) {
    Log().Debug("Legacy first level key found: replacing it with " + std::string(_firstLevelCompletedKey) + ".");
    SetFirstLevelCompleted(true);
  }

  // These four forwards and the impression one below are held in adLayer_ and tie the ads layer's
  // static events to this hub.
  adLayer_.emplace_back(
      QorAdController::InterstitialStartAttempted.Add(*this, [this] { OnInterstitialStartAttempted(); }));
  adLayer_.emplace_back(QorAdController::AdStarted.Add(*this, [this](AdFormat f) { OnAdStarted(f); }));
  adLayer_.emplace_back(
      QorAdController::AdRequestResult.Add(*this, [this](AdFormat f, AdNetworkResult r) { OnAdRequestResult(f, r); }));
  adLayer_.emplace_back(QorAdController::RewardedVideoFinished.Add(
      *this, [this](const std::string& s, AdUserResult r, const RewardedVideoParameters& p) {
        OnRewardedVideoFinished(s, r, p);
      }));
  adLayer_.emplace_back(
      QorAd::ImpressionTracked.Add(*this, [this](const QorImpressionData& d) { OnImpressionTrackedEvent(d); }));

  // The lambda captures nothing and uses only static calls, so it does not depend on this
  // component still being there when it runs. A null config means no report.
  QorGm::DoAfterInitialized([] {
    const QorGmConfig* config = QorGm::Config();
    if (config != nullptr && config->IsFirstSession()) Report("FirstOpen");
  });

  // Each connector answers by subscribing to the hub's events, so from here on Report reaches
  // them.
  if (AnalyticsControllerInitialized.HasSubscribers()) AnalyticsControllerInitialized.Raise();
}

// With no subscriber the report is dropped; nothing keeps it for a connector that starts listening
// later.
void QorAnalyticsController::Report(const std::string& eventName, std::optional<float> valueToSum,
                                    const AnalyticsParameters& parameters) {
  if (ReportSent.HasSubscribers()) ReportSent.Raise(eventName, valueToSum, parameters);
}

// An absent key reads 0 and gives false, and so does any stored number other than 1.
bool QorAnalyticsController::IsFirstLevelCompleted() { return GmPreferences::GetInt(_firstLevelCompletedKey, 0) == 1; }

void QorAnalyticsController::SetFirstLevelCompleted(bool value) {
  (void)GmPreferences::SetInt(_firstLevelCompletedKey, value ? 1 : 0);
}

void QorAnalyticsController::ReportFirstLevelCompleted() {
  if (IsFirstLevelCompleted()) return;
  // Saved before the report goes out, so a handler that calls back in, or a later session, stops
  // at the check above. The first call reports, the second returns.
  SetFirstLevelCompleted(true);
  Report("FirstLevelCompleted");
}

void QorAnalyticsController::OnInterstitialStartAttempted() { InterstitialAttempted.Raise(); }

void QorAnalyticsController::OnAdStarted(AdFormat format) { AdStarted.Raise(format); }

void QorAnalyticsController::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  // Everything else stops here: a fill of another format is dropped, and so is a banner request
  // with any other result.
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill)
    AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
}

void QorAnalyticsController::OnRewardedVideoFinished(const std::string& source, AdUserResult result,
                                                     const AnalyticsParameters& parameters) {
  // A finish without a source is not forwarded at all, so connectors do not count it.
  if (source.empty()) {
    Log().Warning("Video source is EMPTY!");
    return;
  }
  Log().Debug("Video Source: " + source);
  RewardedVideoFinished.Raise(source, result, parameters);
}

void QorAnalyticsController::OnImpressionTrackedEvent(const QorImpressionData& data) {
  // Revenue is not tested, so an impression worth 0 is still forwarded.
  if (data.AdUnit.empty() || data.Currency.empty()) {
    Log().Error("ImpressionData is invalid.", "OnImpressionTrackedEvent");
    return;
  }
  Log().Debug("Publisher Revenue: " + RemoteValueText::FormatDouble(data.Revenue), "OnImpressionTracked");
  // The same revenue as above, narrowed to float, so its digits can differ from the line before;
  // the connectors get the full double.
  Log().Debug("Impression Price: " + RemoteValueText::FormatFloat(static_cast<float>(data.Revenue)),
              "OnImpressionTracked");
  // Handlers get this local copy, so they do not depend on the ads layer's object, but it lasts
  // only for the raise.
  const QorImpressionData copy = data;
  ImpressionTracked.Raise(copy);
}

// Clears the hub's seven events in memory only. The saved first-level flag is a preference and
// stays, so a later run does not report the level again.
void QorAnalyticsController::ResetStatics() {
  InterstitialAttempted.Clear();
  AdStarted.Clear();
  AdRequestResult.Clear();
  RewardedVideoFinished.Clear();
  ImpressionTracked.Clear();
  ReportSent.Clear();
  AnalyticsControllerInitialized.Clear();
}

}  // namespace airport
