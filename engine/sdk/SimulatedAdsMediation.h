// A scriptable ads mediation SDK: load and show outcomes, availability, reward timing, impressions.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/sdk/AdsMediationSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

/// The outcome of one load: a fill, or an error (no fill is code 509 or 606), after a delay.
struct AdLoadOutcome {
  std::optional<AdError> error;
  double delaySeconds = 0.5;  ///< real time
};

/// The outcome of one show.
struct AdShowOutcome {
  /// The show fails with this error (nothing opens).
  std::optional<AdError> showError;
  /// Real seconds from opening until the user closes the ad.
  double watchSeconds = 2.0;
  /// Rewarded videos: whether the reward is granted at all.
  bool rewarded = true;
  /// Rewarded videos: when the reward comes, relative to the close (negative: before it; 0.1: a tenth
  /// of a second after it).
  double rewardAfterCloseSeconds = -0.5;
  std::string placement = "DefaultRewardedVideo";
  /// Clicks the user makes (rewarded videos), raised just before the close.
  bool clicked = false;
};

/// A change of rewarded availability the SDK will announce, `afterSeconds` after the previous
/// announcement (or after the rewarded unit's init, or the end of a show).
struct RewardedAvailability {
  bool available = true;
  double afterSeconds = 1.0;
};

/// Defaults used when nothing is scripted: every load fills and every show is watched to the end
/// after a short wait, so a live run completes its ads.
struct SimulatedAdsDef {
  AdLoadOutcome defaultLoad{};
  AdShowOutcome defaultShow{};
  double rewardedAvailableAfterSeconds = 1.0;
  /// Impressions carry this revenue and network unless scripted.
  double defaultRevenue = 0.002;
  std::string defaultNetwork = "ironSource";
  std::string country = "US";
};

class SimulatedAdsMediation final : public AdsMediationSdk {
 public:
  SimulatedAdsMediation(SdkCallLog& log, SdkScheduler& scheduler, SimulatedAdsDef def = {})
      : log_(log), scheduler_(scheduler), def_(std::move(def)) {}

  // ---- the SDK ----
  void Init(const std::string& appKey, AdUnitType unit) override;
  void SetAdaptersDebug(bool enabled) override;
  void SetUserId(const std::string& userId) override;
  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void OnApplicationPause(bool paused) override;
  void ValidateIntegration() override;
  void LoadBanner(const BannerSize& size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  [[nodiscard]] bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;

  // ---- scripting ----
  void ScriptBannerLoad(AdLoadOutcome o) { bannerLoads_.push_back(std::move(o)); }
  void ScriptInterstitialLoad(AdLoadOutcome o) { interstitialLoads_.push_back(std::move(o)); }
  void ScriptInterstitialShow(AdShowOutcome o) { interstitialShows_.push_back(std::move(o)); }
  void ScriptRewardedShow(AdShowOutcome o) { rewardedShows_.push_back(std::move(o)); }
  void ScriptRewardedAvailability(RewardedAvailability a) { availability_.push_back(a); }
  /// The impression of the next show (or banner display) of `unit`; none: that show reports none.
  void ScriptImpression(AdUnitType unit, std::optional<AdImpressionData> data);
  /// Announces a rewarded availability change in the next input phase.
  void SetRewardedAvailableSoon(bool available);

  // ---- state tests read ----
  [[nodiscard]] bool IsInitialized(AdUnitType unit) const { return initialized_.count(unit) != 0; }
  [[nodiscard]] bool IsBannerShowing() const { return bannerLoaded_ && bannerWanted_; }
  [[nodiscard]] bool IsShowingFullScreenAd() const { return showing_; }
  [[nodiscard]] std::optional<bool> Consent() const { return consent_; }
  [[nodiscard]] const std::string& UserId() const { return userId_; }
  void Reset();

 private:
  void Call(const char* name, std::vector<std::string> args = {}) { log_.Record("ads", name, std::move(args)); }
  void Callback(const char* name, std::vector<std::string> args = {}) { log_.Record("ads", name, std::move(args)); }
  /// Schedules `fn` unless a Reset comes first.
  void Later(double seconds, std::function<void()> fn);
  AdLoadOutcome NextLoad(std::deque<AdLoadOutcome>& q);
  AdShowOutcome NextShow(std::deque<AdShowOutcome>& q);
  void Impression(AdUnitType unit);
  void ScheduleAvailability();
  void AnnounceAvailability(bool available);
  void BannerDisplayStarts();

  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  SimulatedAdsDef def_;
  std::set<AdUnitType> initialized_;
  std::deque<AdLoadOutcome> bannerLoads_, interstitialLoads_;
  std::deque<AdShowOutcome> interstitialShows_, rewardedShows_;
  std::deque<RewardedAvailability> availability_;
  std::deque<std::optional<AdImpressionData>> impressions_[3];
  std::optional<bool> consent_;
  std::string userId_;
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = true;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  bool showing_ = false;
  std::uint64_t generation_ = 0;  // bumped by Reset so callbacks scheduled before it are dropped
};

}  // namespace engine
