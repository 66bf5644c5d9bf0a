// Social SDK start-up, activation and app events.
#include "services/social/QorFacebookController.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/sdk/SocialSdk.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Connects the game to the social SDK: it starts it, settles the tracking flag, activates the app
// and forwards events. Initialize reaches OnInitialize directly when the SDK is already up,
// otherwise through InitCallback. OnInitialize activates at once, or waits for the player's
// authorization answer and lets OnAuthorizationStatusChanged do it. The ad subscriptions are made
// in Initialize without waiting for any of this, and ResetStatics drops them.
const QorLog& QorFacebookController::Log() {
  static const QorLog log{"QorFacebookController", DebugLevels::Debug};
  return log;
}

void QorFacebookController::Initialize() {
  if (initialized_) return;
  engine::SocialSdk* sdk = ConnectorSdks::Social();
  // Returns before the flag is set, so a later call can still start up once an SDK is there.
  if (sdk == nullptr) return;
  AnalyticsRun::Join();
  // Set before Init, so a repeated call while the SDK is still starting neither starts it twice
  // nor doubles the subscriptions.
  initialized_ = true;
  if (sdk->IsInitialized()) {
    OnInitialize();
    Log().Debug("The social network SDK is already initialized.", "Initialize");
  } else {
    sdk->Init([] { InitCallback(); }, [](bool isGameShown) { OnHideUmbrin(isGameShown); });
    Log().Debug("The social network SDK is initializing.", "Initialize");
  }
  // The connections are kept so that ResetStatics can cut them; otherwise a second run would
  // report each ad twice.
  adLayer_.push_back(QorAdController::AdStarted.Add(engine::World::CurrentOwner(), [](AdFormat f) { OnAdStarted(f); }));
  adLayer_.push_back(QorAd::ImpressionTracked.Add(engine::World::CurrentOwner(),
                                                  [](const QorImpressionData& d) { OnImpressionTracked(d); }));
}

void QorFacebookController::InitCallback() {
  engine::SocialSdk* sdk = ConnectorSdks::Social();
  // The callback carries no result, so success is read from the SDK itself.
  const bool ready = sdk != nullptr && sdk->IsInitialized();
  Log().Debug(std::string("The social network SDK's initialization ended; initialized: ") + (ready ? "True" : "False"));
  if (ready) {
    OnInitialize();
  } else {
    Log().Error("The social network SDK failed to initialize.");
  }
}

void QorFacebookController::OnHideUmbrin(bool isGameShown) {
  // The SDK's own screen covers the game: it stands still until the game shows again.
  constexpr std::string_view kCover = "socialSdkCover";
  if (isGameShown) {
    TimeScaleArbiter::Release(kCover);
  } else {
    TimeScaleArbiter::Hold(kCover);
  }
}

// Sets the tracking flag before activating the app, on each path that activates it.
void QorFacebookController::OnInitialize() {
  engine::SocialSdk* sdk = ConnectorSdks::Social();
  if (sdk == nullptr) return;
  if (QorGmIDFAController::IsAuthorizationNeeded()) {
    const IDFAAuthorizationStatus status = QorGmIDFAController::AuthorizationStatus();
    // Without an answer yet, both the flag and the activation are put off until the status
    // changes.
    if (status == IDFAAuthorizationStatus::NotDetermined) {
      Log().Debug("Wait for authorization!");
      authorization_ = QorGmIDFAController::AuthorizationStatusChanged.Add(
          engine::World::CurrentOwner(), [](IDFAAuthorizationStatus s) { OnAuthorizationStatusChanged(s); });
      return;
    }
    const bool authorized = status == IDFAAuthorizationStatus::Authorized;
    Log().Debug(std::string("AdvertiserTrackingEnabled: ") + (authorized ? "True" : "False"));
    sdk->SetAdvertiserTrackingEnabled(authorized);
  } else {
    sdk->SetAdvertiserTrackingEnabled(true);
  }
  ActivateApp();
}

void QorFacebookController::OnAuthorizationStatusChanged(IDFAAuthorizationStatus status) {
  // One answer is enough: disconnecting first keeps a later status change from activating the app
  // again.
  authorization_.Disconnect();
  const bool authorized = status == IDFAAuthorizationStatus::Authorized;
  Log().Debug(std::string("Tracking authorization changed; advertiser tracking enabled: ") +
              (authorized ? "True" : "False"));
  if (engine::SocialSdk* sdk = ConnectorSdks::Social()) sdk->SetAdvertiserTrackingEnabled(authorized);
  ActivateApp();
}

void QorFacebookController::ActivateApp() {
  engine::SocialSdk* sdk = ConnectorSdks::Social();
  if (sdk == nullptr) return;
  sdk->ActivateApp();
  Log().Info("The social network SDK is activated.");
}

// Interstitial and rewarded starts are reported; other formats are ignored.
void QorFacebookController::OnAdStarted(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    Log().Debug("Reported InterstitialShow");
    SendCustomEvent("InterstitialShow");
  } else if (format == AdFormat::RewardedVideo) {
    Log().Debug("Reported RewardedShow");
    SendCustomEvent("RewardedShow");
  }
}

void QorFacebookController::SendCustomEvent(const std::string& eventKey, const AnalyticsParameters& customParameters) {
  Log().Debug("Sending custom event: " + eventKey);
  engine::SocialSdk* sdk = ConnectorSdks::Social();
  if (sdk == nullptr) return;
  // Empty parameters are passed as no map at all, not as an empty one.
  std::optional<engine::SdkStringMap> parameters;
  if (!customParameters.empty()) parameters = ToSdkStringMap(customParameters);
  sdk->LogAppEvent(eventKey, std::nullopt, parameters);
}

void QorFacebookController::SendLevelReachedEvent(int levelReached) {
  Log().Debug("Sending level reached event: " + std::to_string(levelReached));
  // Level 12 is sent as "level_reached_12".
  SendCustomEvent("level_reached_" + std::to_string(levelReached));
}

void QorFacebookController::OnImpressionTracked(const QorImpressionData& data) {
  // The SDK call takes this narrowed value as it is: revenue of 0.0123 is logged as about 0.0123
  // USD. The multiplier appears in the log text only and is not applied here.
  const auto revenue = static_cast<float>(data.Revenue);
  Log().Debug("Sending Purchase log for impression data with the following values:\nPlatform: Android \nRevenue: " +
              RemoteValueText::FormatFloat(revenue) + " \nCurrency: USD \nAd Network Name: " + data.AdNetwork +
              "\nAd Unit Format: " + data.AdUnit + "\nPrice Multiplier: 10000");
  if (engine::SocialSdk* sdk = ConnectorSdks::Social()) sdk->LogPurchase(revenue, "USD", std::nullopt);
}

// Clearing the flag lets Initialize subscribe again in the next run. An SDK that stayed
// initialized then takes the direct path to OnInitialize.
void QorFacebookController::ResetStatics() {
  initialized_ = false;
  authorization_.Disconnect();
  // Disconnected one by one before the list is cleared, so no ad handler from the old run stays
  // subscribed.
  for (engine::Connection& c : adLayer_) c.Disconnect();
  adLayer_.clear();
}

}  // namespace airport
