// Attribution SDK start-up, in-app events, ad revenue and conversion data.
#include "services/attribution/QorGMAppsFlyerController.h"

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "foundation/connectivity/DeviceUtility.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/analytics/QorCrashlyticsController.h"
#include "services/attribution/AttributionSettings.h"
#include "services/gm/GmPlatform.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/RemoteValueText.h"
#include "services/reports/QorGmReporting.h"

namespace airport {
namespace {

// Turns ad-layer signals into in-app events and carries the SDK's conversion data into the install
// configuration and the server's attribution report. Start connects the ad signals first, then
// sets up the SDK in a fixed order: customer id, initialisation, conversion callbacks, start. A
// delivery runs from onConversionDataSuccess through SetAttribution to
// SetIsDeeplinkCheckCompleted, and these share _afStatus. In-app events leave through Report,
// while ad revenue goes to the SDK directly. Work that needs the handshake is handed to a gate and
// looks up its objects again when it runs.
constexpr const char* kStartPrefix = "StartAttributionSdk";

// Member names only: conversion data is sent to the server later and its values stay out of logs.
std::string KeysOf(const engine::SdkStringMap& values) {
  std::string out;
  // The separator depends on whether text was already written, so keys a and b give "a, b" with no
  // leading comma.
  for (const auto& [key, value] : values) out += (out.empty() ? "" : ", ") + key;
  return out;
}

}  // namespace

std::string_view IDFAAuthorizationStatusName(IDFAAuthorizationStatus status) {
  switch (status) {
    case IDFAAuthorizationStatus::NotNecessary: return "NotNecessary";
    case IDFAAuthorizationStatus::NotDetermined: return "NotDetermined";
    case IDFAAuthorizationStatus::Restricted: return "Restricted";
    case IDFAAuthorizationStatus::Denied: return "Denied";
    case IDFAAuthorizationStatus::Authorized: return "Authorized";
  }
  // Reached only by a number that matches no enumerator, since the switch returns for each named
  // one.
  return "NotDetermined";
}

const QorLog& QorGMAppsFlyerController::Log() {
  // Built on the first call and shared from then on, so it can be used from static functions and
  // from lambdas without an instance.
  static const QorLog log{"QorGMAppsFlyerController", DebugLevels::Debug};
  return log;
}

// The order here is what ExcludedFieldList() reports. The list contains is_first_launch, which
// onConversionDataSuccess must read before it removes these keys.
QorGMAppsFlyerController::QorGMAppsFlyerController()
    : _excludedFieldList{"click_time",     "is_branded_link",   "ts",
                         "agency",         "http_referrer",     "af_cpi",
                         "cost_cents_USD", "is_universal_link", "install_time",
                         "iscache",        "af_click_lookback", "af_r",
                         "clickid",        "is_first_launch",   "redirect_response_data",
                         "orig_cost",      "match_type",        "retargeting_conversion_type",
                         "af_message"} {}

// Besides the base part a copy takes just the key list. The status, the completed flag, the
// event's subscribers and the connections start out fresh, so a copy has no attribution until it
// receives its own delivery.
QorGMAppsFlyerController::QorGMAppsFlyerController(const QorGMAppsFlyerController& other)
    : SingletonBehaviour(other), _excludedFieldList(other._excludedFieldList) {}

QorGMAppsFlyerController* QorGMAppsFlyerController::InstanceIfAny() {
  engine::World* world = engine::World::Current();
  // Looks for an existing object first, so that Instance() is not asked at all when there is none.
  if (world == nullptr || world->FindObjectOfType<QorGMAppsFlyerController>() == nullptr) return nullptr;
  return Instance();
}

std::string QorGMAppsFlyerController::DevToken() const {
  // A settings system in the world wins even when its key is empty; the environment is read only
  // when the world has no such system.
  if (const auto* system = GetWorld().GetSystem<AttributionSettingsSystem>()) return system->Settings().devKey;
  return LoadAttributionSettings().devKey;
}

void QorGMAppsFlyerController::Start() {
  AnalyticsRun::Join();
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // Listens only while the user's answer is still open. A status that was decided before this
  // point is not reported from here.
  if (QorGmIDFAController::IsAuthorizationNeeded() &&
      QorGmIDFAController::AuthorizationStatus() == IDFAAuthorizationStatus::NotDetermined) {
    subscriptions_.emplace_back(QorGmIDFAController::AuthorizationStatusChanged.Add(
        *this, [this](IDFAAuthorizationStatus s) { OnAuthorizationStatusChanged(s); }));
  }

  // The ad signals are connected before the SDK is looked up, so the handlers exist even in a run
  // without an SDK. Report asks for the SDK at each event and drops the event when there is none.
  subscriptions_.emplace_back(
      QorAd::ImpressionTracked.Add(*this, [this](const QorImpressionData& d) { OnImpressionTracked(d); }));
  subscriptions_.emplace_back(
      QorAdController::InterstitialStartAttempted.Add(*this, [this] { OnInterstitialStartAttempted(); }));
  subscriptions_.emplace_back(
      QorAdController::RewardedStartAttempted.Add(*this, [this] { OnRewardedStartAttempted(); }));
  subscriptions_.emplace_back(QorAdController::AdStarted.Add(*this, [this](AdFormat f) { OnAdStarted(f); }));
  subscriptions_.emplace_back(QorAdController::RewardedVideoFinished.Add(
      *this,
      [this](const std::string& s, AdUserResult r, const RewardedVideoParameters&) { OnRewardedVideoFinished(s, r); }));
  subscriptions_.emplace_back(
      QorAdController::AdRequestResult.Add(*this, [this](AdFormat f, AdNetworkResult r) { OnAdRequestResult(f, r); }));
  subscriptions_.emplace_back(
      QorAdController::AdFinished.Add(*this, [this](AdFormat f, AdUserResult r) { OnAdFinished(f, r); }));

  engine::AttributionSdk* sdk = ConnectorSdks::Attribution();
  // Without an SDK the rest of Start is skipped, including the first-session report handed over at
  // the end.
  if (sdk == nullptr) return;
  // The handler disconnects itself, so only the first deep link is logged. The connection is a
  // member because the handler needs to reach it, and the link's text is deliberately left unnamed
  // and out of the log.
  deepLink_ = sdk->DeepLinkReceived.Add(*this, [this](const std::string&) {
    deepLink_.Disconnect();
    Log().Debug("Deeplink is received!");
  });
  sdk->SetIsDebug(false);
  sdk->StartAdRevenue();

  const std::string customerUserId = DeviceUtility::DeviceUniqueId(GmPreferences::Plain());
  // Registered before the log line and the SDK call below, so the redaction is in place before the
  // id is passed on.
  QorCrashlyticsController::AddRedaction(customerUserId);
  // The id itself stays out of the log: every line reaches the crash reporter.
  Log().Debug("Setting the customer user id to this device's id.", kStartPrefix);
  sdk->SetCustomerUserId(customerUserId);

  const std::string appId = GmPlatform::PackageIdentifier();
  // The identifier is empty when no world is current, or when the device has none to give. In that
  // case initialisation and the four conversion callbacks are skipped, while StartSdk below is
  // still called.
  if (appId.empty()) {
    Log().Warning("The attribution SDK can't be initialized: the application identifier is missing.", kStartPrefix);
  } else {
    const std::string devKey = DevToken();
    // The temporary exists just to reuse the shape check. A malformed key, for example one of 21
    // characters, is a warning and not a stop: InitSdk receives it all the same.
    if (!AttributionSettings{devKey}.HasWellFormedKey())
      Log().Warning("The attribution developer key is missing or not 22 letters and digits.", kStartPrefix);
    sdk->InitSdk(devKey, appId);
    // The four callbacks are connected before StartSdk, so a result that the start brings finds
    // its handlers in place.
    subscriptions_.emplace_back(
        sdk->ConversionDataSucceeded.Add(*this, [this](const std::string& t) { onConversionDataSuccess(t); }));
    subscriptions_.emplace_back(
        sdk->ConversionDataFailed.Add(*this, [this](const std::string& t) { onConversionDataFail(t); }));
    subscriptions_.emplace_back(
        sdk->AppOpenAttributed.Add(*this, [this](const std::string& t) { onAppOpenAttribution(t); }));
    subscriptions_.emplace_back(
        sdk->AppOpenAttributionFailed.Add(*this, [this](const std::string& t) { onAppOpenAttributionFailure(t); }));
    if (GmPlatform::Platform() == GmPlatform::Kind::Android) sdk->SetCollectDeviceId(true);
  }
  sdk->StartSdk();

  // The action below may run much later, when this object is already gone. It therefore holds a
  // handle and tests it, and does not capture this.
  engine::Handle<QorGMAppsFlyerController> self(this);
  QorGmControllerBase::DoAfterInitialized([self] {
    QorGMAppsFlyerController* controller = self.Get();
    // Read when the action runs and not in Start, because the configuration may not exist yet at
    // that time.
    const QorGmConfig* config = QorGm::Config();
    if (controller == nullptr || config == nullptr || !config->IsFirstSession()) return;
    Log().Debug("Sending first session report...");
    controller->Report("FirstSession", engine::SdkStringMap{{"Source", config->GetNonEmptyRefSource()}});
    Log().Debug("First session report sent!");
  });
}

// The event is logged before the SDK is looked up, so a log line alone does not prove that
// anything was sent. With no SDK the event is dropped, not kept for later.
void QorGMAppsFlyerController::Report(const std::string& eventName,
                                      const std::optional<engine::SdkStringMap>& eventValues) {
  Log().Debug("Sending attribution event: " + eventName);
  if (engine::AttributionSdk* sdk = ConnectorSdks::Attribution()) sdk->SendEvent(eventName, eventValues);
}

// The number becomes part of the event name, so each level is an event of its own: 12 sends
// level_reached_12.
void QorGMAppsFlyerController::SendLevelReachedEvent(int levelReached) {
  Log().Debug("Sending level reached event: " + std::to_string(levelReached));
  Report("level_reached_" + std::to_string(levelReached));
}

// The flag is stored before the event is raised, so subscribers already read the new value. The
// event's argument only says whether a non-empty status is there: "Organic" raises true although
// IsDeeplinkSession() is false for it, and an empty status raises false.
void QorGMAppsFlyerController::SetIsDeeplinkCheckCompleted(bool value) {
  _isDeeplinkCheckCompleted = value;
  if (value && DeeplinkCheckCompleted.HasSubscribers()) DeeplinkCheckCompleted.Raise(_afStatus && !_afStatus->empty());
}

// ---- conversion data ------------------------------------------------------------------------

void QorGMAppsFlyerController::onConversionDataSuccess(const std::string& conversionData) {
  // The SDK is needed for this install's id. Without it the whole delivery is dropped and the
  // previous status stays.
  engine::AttributionSdk* sdk = ConnectorSdks::Attribution();
  if (sdk == nullptr) return;
  engine::SdkStringMap data = engine::AttributionTextToDictionary(conversionData);
  Log().Debug("didReceiveConversionData", KeysOf(data));
  const std::string attributionId = sdk->GetId();
  // Registered as soon as the id is known, before it is placed in the data that may be stored.
  QorCrashlyticsController::AddRedaction(attributionId);
  Log().Debug("The attribution SDK's id for this install is known.");

  // An absent flag, or text that does not parse as a boolean, counts as a later launch, and then
  // nothing is stored.
  bool isFirstLaunch = false;
  if (auto it = data.find("is_first_launch"); it != data.end())
    isFirstLaunch = RemoteValueText::ParseBool(it->second).value_or(false);
  // The first-launch flag is one of these keys, so this loop has to come after it was read.
  // Erasing a key that was not delivered does nothing.
  for (const std::string& key : _excludedFieldList) data.erase(key);
  data.emplace("appsFlyerId", attributionId);  // keeps a delivered value
  // Only the first launch writes the configuration. Later deliveries leave the stored data alone
  // and just renew the status below.
  if (isFirstLaunch) {
    Log().Debug("First Launch, writing conversion data");
    if (QorGmConfig* config = QorGm::Config()) {
      config->SetConversionData(engine::AttributionDictionaryToText(data));
    } else {
      Log().Warning("The install configuration is not made yet: the first launch's conversion data is not kept.");
    }
  }
  // af_status is not among the excluded keys, so it is still here after the loop. When it was not
  // delivered the status becomes empty text, so AfStatus() holds a value from now on either way.
  auto status = data.find("af_status");
  SetAttribution(status != data.end() ? status->second : std::string());
}

// The status is stored first because the log line, IsDeeplinkSession() and the completed event
// read it. The completed event comes last, after the server report was requested or queued.
void QorGMAppsFlyerController::SetAttribution(const std::string& status) {
  _afStatus = status;
  Log().Info(IsDeeplinkSession() ? "Valid Deeplink is FOUND!" : "Valid deeplink could NOT be found!");
  const QorGmConfig* config = QorGm::Config();
  // A configuration that does not exist yet counts as not updated, so the report is still asked
  // for.
  if (config != nullptr && config->IsAttributionUpdated()) {
    Log().Debug("Attribution is ALREADY updated!");
  } else {
    // Runs at once when the handshake is done, otherwise on its success. The reporting service is
    // looked up inside, since it may be missing at that time.
    QorGm::DoAfterInitialized([] {
      if (QorGmReporting* reporting = QorGm::Reporting()) reporting->UpdatePlayerAttribution();
    });
  }
  SetIsDeeplinkCheckCompleted(true);
}

// A failed delivery leaves the status and the completed flag as they were and does not raise
// DeeplinkCheckCompleted, so its listeners hear nothing of the failure.
void QorGMAppsFlyerController::onConversionDataFail(const std::string& error) {
  Log().Debug("didReceiveConversionDataWithError", error);
}

// Parsed just to log the member names; the attribution status and the stored data are not touched.
void QorGMAppsFlyerController::onAppOpenAttribution(const std::string& attributionData) {
  const engine::SdkStringMap data = engine::AttributionTextToDictionary(attributionData);
  Log().Debug("onAppOpenAttribution", KeysOf(data));
}

void QorGMAppsFlyerController::onAppOpenAttributionFailure(const std::string& error) {
  Log().Debug("onAppOpenAttributionFailure", error);
}

// ---- ad events ------------------------------------------------------------------------------

void QorGMAppsFlyerController::OnInterstitialStartAttempted() {
  Log().Debug("Reported InterstitialAttempt");
  Report("InterstitialAttempt");
}

void QorGMAppsFlyerController::OnRewardedStartAttempted() {
  Log().Debug("Reported rewarded video attempt");
  Report("RewardedAttempt");
}

// Banners and other formats send nothing here; a banner is counted in OnAdRequestResult instead.
void QorGMAppsFlyerController::OnAdStarted(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    Log().Debug("Reported InterstitialShow");
    Report("InterstitialShow");
  } else if (format == AdFormat::RewardedVideo) {
    Log().Debug("Reported RewardedShow");
    Report("RewardedShow");
  }
}

// A banner counts as watched when its request is filled. Unfilled banner requests and requests of
// other formats are ignored.
void QorGMAppsFlyerController::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  if (format == AdFormat::Banner && result == AdNetworkResult::Fill) Report("BannerWatched");
}

// Covers just the rewarded video that could not be offered. Results that come with a source arrive
// through OnRewardedVideoFinished.
void QorGMAppsFlyerController::OnAdFinished(AdFormat format, AdUserResult result) {
  if (format == AdFormat::RewardedVideo && result == AdUserResult::NotAvailable) Report("RewardedNotReady");
}

void QorGMAppsFlyerController::OnRewardedVideoFinished(const std::string& source, AdUserResult result) {
  // The source is the event's reason, so without one no details are sent.
  if (source.empty()) {
    Log().Warning("Video source is EMPTY!");
    return;
  }
  Log().Debug("Video Source: " + source);
  Report("RewardedVideoDetails",
         engine::SdkStringMap{{"Reason", source}, {"Result", std::string(AdUserResultName(result))}});
}

void QorGMAppsFlyerController::OnImpressionTracked(const QorImpressionData& data) {
  // Formatted once, so the event values and the log line show the same text; the SDK call gets the
  // unformatted number as well.
  const std::string revenue = RemoteValueText::FormatDouble(data.Revenue);
  const engine::SdkStringMap values{
      {"ad_format", data.AdFormat},  {"ad_unit", data.AdUnit},          {"ad_network", data.AdNetwork},
      {"revenue", revenue},          {"currency", data.Currency},       {"country", data.Country},
      {"placement", data.Placement}, {"ecpmPayload", data.EcpmPayload},
  };
  Log().Debug("Logging ad revenue: " + data.AdFormat + " - " + data.AdUnit + ", " + data.AdNetwork + ", " + revenue +
              ", " + data.Currency + ", " + data.Country + ", " + data.Placement + ", " + data.EcpmPayload);
  // Goes past Report because revenue has its own SDK call, with the network, currency and amount
  // as separate arguments.
  if (engine::AttributionSdk* sdk = ConnectorSdks::Attribution())
    sdk->LogAdRevenue(data.AdNetwork, MediationNetworkCode, data.Revenue, data.Currency, values);
}

// ---- tracking authorization -----------------------------------------------------------------

void QorGMAppsFlyerController::OnAuthorizationStatusChanged(IDFAAuthorizationStatus status) {
  // Turned into text now, so the queued action reports the status of this change even if it runs
  // much later.
  const std::string name(IDFAAuthorizationStatusName(status));
  Log().Debug("Report Authorization status: ", name);
  engine::Handle<QorGMAppsFlyerController> self(this);
  // Waits for the handshake because its reply brings the A/B id and group. ApplyReply writes them
  // to the configuration before it raises Initialized, so the values read here are the server's
  // when it sent any.
  QorGm::DoAfterInitialized([self, name] {
    QorGMAppsFlyerController* controller = self.Get();
    const QorGmConfig* config = QorGm::Config();
    if (controller == nullptr || config == nullptr) return;
    const auto flag = [](bool b) { return std::string(RemoteValueText::FormatBool(b)); };
    Log().Debug("ATTNativeOverlay: AbTestId " + std::to_string(config->AbTestId) + ", AbTestGroup " +
                std::to_string(config->AbTestGroup) + ", Result " + name + ", AtStart " +
                flag(_isAuthorizationInitiatedAtStart) + ", IsInitial " + flag(_isInitialAuthorization) + ", Count " +
                std::to_string(_authorizationCount));
    controller->Report("ATTNativeOverlay", engine::SdkStringMap{{"AbTestId", std::to_string(config->AbTestId)},
                                                                {"AbTestGroup", std::to_string(config->AbTestGroup)},
                                                                {"Result", name},
                                                                {"AtStart", flag(_isAuthorizationInitiatedAtStart)},
                                                                {"IsInitial", flag(_isInitialAuthorization)},
                                                                {"Count", std::to_string(_authorizationCount)}});
  });
}

}  // namespace airport
