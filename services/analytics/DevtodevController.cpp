// The second game-analytics component: subscriptions while enabled, and the unused start-up steps.
#include "services/analytics/DevtodevController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/GameSignals.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/gm/QorGm.h"

namespace airport {

// These strings are the names under which content stores the keys; changing one would part the
// saved value from its member.
void DevtodevController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_androidAppKey", _androidAppKey);
  engine::Field(v, "_iOSAppKey", _iOSAppKey);
}

// Each connection is kept in its own member so that OnDisable can end it. The lambdas drop the
// events' arguments because the handlers take none.
void DevtodevController::OnEnable() {
  GetWorld().GetLog().Info("DevtodevController starts to track the ad impressions.");
  statsInitialized_ = GameSignals::StatsInitialized.Add(*this, [this] { OnPlayerStatsInitialized(); });
  impression_ = QorAd::ImpressionTracked.Add(*this, [this](const QorImpressionData&) { SendAdRevenue(); });
  rewarded_ = QorAdController::RewardedVideoFinished.Add(
      *this, [this](const std::string&, AdUserResult, const RewardedVideoParameters&) { RewardedVideoFinished(); });
}

void DevtodevController::Start() {}

// The handlers capture this component, so the connections must end here before it stops listening;
// enabling it again makes new ones.
void DevtodevController::OnDisable() {
  GetWorld().GetLog().Info("DevtodevController stops tracking the ad impressions.");
  impression_.Disconnect();
  rewarded_.Disconnect();
  statsInitialized_.Disconnect();
}

// Adds 1 for each valid connection: all three held give 3, and after OnDisable the sum is 0.
std::size_t DevtodevController::SubscriptionCount() const {
  return (impression_.IsValid() ? 1u : 0u) + (rewarded_.IsValid() ? 1u : 0u) + (statsInitialized_.IsValid() ? 1u : 0u);
}

void DevtodevController::Initialize() {
  engine::GameAnalyticsSdk* sdk = ConnectorSdks::GameAnalytics();
  if (sdk == nullptr) return;
  // The SDK's map takes text only, so level 12 goes in as "12". The level is read once, at this
  // call, and later level changes do not reach the map.
  const engine::SdkStringMap config{
      {"trackingAvailable", "true"},
      {"logLevel", "No"},
      {"currentLevel", std::to_string(GameSignals::PlayerLevel())},
  };
  sdk->Initialize(_androidAppKey, config);
}

void DevtodevController::InitializeIDs() {
  engine::GameAnalyticsSdk* sdk = ConnectorSdks::GameAnalytics();
  engine::AttributionSdk* attribution = ConnectorSdks::Attribution();
  // Both SDKs are checked before the first id is set, so the player id is never sent without the
  // attribution id that belongs with it.
  if (sdk == nullptr || attribution == nullptr) return;
  // The ids themselves stay out of the log: every line reaches the crash reporter.
  GetWorld().GetLog().Info("DevtodevController sets the player id.");
  // The player id is turned into decimal text and set before the card value that adds to this
  // user.
  sdk->SetUserId(std::to_string(QorGm::PlayerId()));
  sdk->SetUserCardValue("ad_tracker_id", attribution->GetId());
  GetWorld().GetLog().Info("DevtodevController sets the attribution id.");
}

}  // namespace airport
