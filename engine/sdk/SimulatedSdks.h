// All simulated outside SDKs of one world, sharing one call log and one callback scheduler.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SimulatedAdsMediation.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/sdk/StoreReviewSdk.h"

namespace engine {

struct SimulatedSdksDef {
  SimulatedAdsDef ads{};
  /// Keeps every call and callback in Calls() (tests); a game's run passes its world's
  /// WorldDef::recordCalls.
  bool recordCalls = true;
};

/// A world system (`world.AddSystem<SimulatedSdks>()`). Game code holds the interfaces (Ads() as
/// AdsMediationSdk&, ...); tests script the simulators through the same accessors and read Calls().
/// Callbacks are delivered in the input phase, on real (unscaled) time.
class SimulatedSdks final : public EngineSystem {
 public:
  explicit SimulatedSdks(SimulatedSdksDef def = {});

  [[nodiscard]] SimulatedAdsMediation& Ads() { return ads_; }
  [[nodiscard]] SimulatedConsent& Consent() { return consent_; }
  [[nodiscard]] SimulatedAttribution& Attribution() { return attribution_; }
  [[nodiscard]] SimulatedSocial& Social() { return social_; }
  [[nodiscard]] SimulatedAnalyticsBackend& AnalyticsBackend() { return analytics_; }
  [[nodiscard]] SimulatedCrashReporter& CrashReporter() { return crash_; }
  [[nodiscard]] SimulatedEngineAnalytics& EngineAnalytics() { return engineAnalytics_; }
  [[nodiscard]] SimulatedGameAnalytics& GameAnalytics() { return gameAnalytics_; }
  [[nodiscard]] SimulatedStoreReview& StoreReview() { return review_; }

  [[nodiscard]] SdkCallLog& Calls() { return log_; }
  [[nodiscard]] SdkScheduler& Scheduler() { return scheduler_; }

  /// Drops every script, state, pending callback and recorded call (between scenarios).
  void Reset();

  void OnInput(World& world) override;

 private:
  SdkCallLog log_;
  SdkScheduler scheduler_;
  SimulatedAdsMediation ads_;
  SimulatedConsent consent_;
  SimulatedAttribution attribution_;
  SimulatedSocial social_;
  SimulatedAnalyticsBackend analytics_;
  SimulatedCrashReporter crash_;
  SimulatedEngineAnalytics engineAnalytics_;
  SimulatedGameAnalytics gameAnalytics_;
  SimulatedStoreReview review_;
};

}  // namespace engine
