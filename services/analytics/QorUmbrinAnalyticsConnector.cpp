// Custom events of the engine's analytics service from the hub's events.
#include "services/analytics/QorUmbrinAnalyticsConnector.h"

#include <exception>

#include "engine/sdk/AnalyticsSdks.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Translates the hub's signals into named custom events of the engine's analytics service.
// InitializeConnector starts the service and then lets the base class finish the set-up. The
// signal handlers call their base version first, choose an event name and parameters, and go
// through Report, which turns the parameters into text and hands them to the SDK. Standard
// exceptions from the start or from a recording end in a warning, so they do not travel back into
// the hub.
std::string QorUmbrinAnalyticsConnector::ConnectorName() const { return "Umbrin Analytics"; }

void QorUmbrinAnalyticsConnector::InitializeUmbrinServices() {
  engine::EngineAnalyticsSdk* sdk = ConnectorSdks::EngineAnalytics();
  if (sdk == nullptr) return;
  // The start is not awaited here: its outcome only shows in the service's state.
  (void)sdk->InitializeAsync("production");
}

void QorUmbrinAnalyticsConnector::InitializeConnector() {
  // The base call stands outside the try block, so a start that throws still leaves the connector
  // set up.
  try {
    InitializeUmbrinServices();
  } catch (const std::exception& e) {
    qorLog().Warning(std::string("Consent was not available, reason: ") + e.what());
  }
  QorAnalyticsConnectorBase::InitializeConnector();
}

void QorUmbrinAnalyticsConnector::Report(const std::string& eventName, std::optional<float> valueToSum,
                                         const AnalyticsParameters& parameters) {
  QorAnalyticsConnectorBase::Report(eventName, valueToSum, parameters);
  engine::EngineAnalyticsSdk* sdk = ConnectorSdks::EngineAnalytics();
  // The null test comes first, so State is not called without an SDK. The warning does not end the
  // method: an event sent while the service is uninitialized is still passed to RecordEvent.
  if (sdk == nullptr || sdk->State() == engine::ServicesState::Uninitialized) {
    qorLog().Warning("Umbrin Services is not initialized yet.");
  }
  qorLog().Debug("Umbrin Services sending new Custom Event");
  engine::SdkStringMap values = ToSdkStringMap(parameters);
  // The number travels as text like the other values; without one, no such entry is added here.
  if (valueToSum) values.emplace("valueToSum", RemoteValueText::FormatFloat(*valueToSum));
  try {
    if (sdk != nullptr) sdk->RecordEvent(eventName, values);
    qorLog().Debug("Umbrin Services custom event sent: " + eventName);
  } catch (const std::exception& e) {
    qorLog().Warning(std::string("Consent was not available , reason: ") + e.what());
  }
}

void QorUmbrinAnalyticsConnector::OnInterstitialAttempted() {
  QorAnalyticsConnectorBase::OnInterstitialAttempted();
  Report("InterstitialAttempt");
}

// A format other than these two reaches the base class but records no event.
void QorUmbrinAnalyticsConnector::OnAdStarted(AdFormat adFormat) {
  QorAnalyticsConnectorBase::OnAdStarted(adFormat);
  if (adFormat == AdFormat::Interstitial) {
    qorLog().Debug("Reported InterstitialShow");
    Report("InterstitialShow");
  } else if (adFormat == AdFormat::RewardedVideo) {
    qorLog().Debug("Reported RewardedShow");
    Report("RewardedShow");
  }
}

// Neither argument is tested, so this relies on the hub's filter: any other pair raised there
// would be counted as a watched banner too.
void QorUmbrinAnalyticsConnector::OnAdRequestResult(AdFormat adFormat, AdNetworkResult adNetworkResult) {
  QorAnalyticsConnectorBase::OnAdRequestResult(adFormat, adNetworkResult);
  // The hub passes banner fills only.
  Report("BannerWatched");
}

void QorUmbrinAnalyticsConnector::OnRewardedVideoFinished(const std::string& videoSource, AdUserResult adUserResult,
                                                          const AnalyticsParameters& parameters) {
  // A copy: the hub's listeners share the one dictionary of the request, which stays as it was.
  AnalyticsParameters details = parameters;
  // Assignment replaces an entry of the same name, so "Reason" and "Result" from the request do
  // not survive in the recorded event.
  details["Reason"] = videoSource;
  // Recorded as the enumerator's number, so renumbering AdUserResult would change the meaning of
  // recorded data.
  details["Result"] = static_cast<std::int32_t>(adUserResult);
  // The base class gets the request's own parameters, without the two added entries.
  QorAnalyticsConnectorBase::OnRewardedVideoFinished(videoSource, adUserResult, parameters);
  qorLog().Debug("Video Source: " + videoSource);
  Report("RewardedVideoDetails", std::nullopt, details);
}

void QorUmbrinAnalyticsConnector::OnImpressionTracked(const QorImpressionData& impressionData) {
  QorAnalyticsConnectorBase::OnImpressionTracked(impressionData);
  try {
    // Only "Fullscreen" is renamed; "Banner", for example, passes through unchanged. An empty ad
    // unit stays empty and is rejected by the next test.
    const std::string contentType = impressionData.AdUnit == "Fullscreen" ? "Interstitial" : impressionData.AdUnit;
    if (contentType.empty() || impressionData.Currency.empty()) {
      qorLog().Error("ImpressionData is invalid.", "OnImpressionTrackedEvent");
      return;
    }
    // Report takes a float, so the revenue is narrowed here; the two log lines show the value
    // before and after.
    const auto price = static_cast<float>(impressionData.Revenue);
    qorLog().Debug("Publisher Revenue: " + RemoteValueText::FormatDouble(impressionData.Revenue),
                   "OnImpressionTracked");
    qorLog().Debug("Impression Price: " + RemoteValueText::FormatFloat(price), "OnImpressionTracked");
    AnalyticsParameters parameters;
    parameters["content_type"] = contentType;
    parameters["currency_type"] = impressionData.Currency;
    // The sum is the price times 10000: a revenue of 0.0125 is recorded with a "valueToSum" of
    // about 125, in the currency named by "currency_type".
    Report("mobile_content_view", price * 10000.0f, parameters);
  } catch (const std::exception&) {
    qorLog().Error("ImpressionData is invalid.", "OnImpressionTrackedEvent");
  }
}

}  // namespace airport
