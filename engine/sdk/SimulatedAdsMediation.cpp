// Simulated mediation: scripted queues, defaults that complete, callbacks through the scheduler.
#include "engine/sdk/SimulatedAdsMediation.h"

namespace engine {

// Stands in for an ads SDK: each request is logged, a load or show takes its outcome from a
// scripted queue or a default, and the answer arrives later through the scheduler as a logged
// callback followed by an event. A unit must be initialised before its loads or shows can succeed.
// Interstitials and rewarded videos share one full-screen flag, so one refuses to open over the
// other, while a banner shows whenever it is both loaded and wanted. Rewarded videos are not
// loaded by the caller; their availability is announced on a timer.
const char* AdUnitTypeName(AdUnitType unit) {
  switch (unit) {
    case AdUnitType::Banner: return "banner";
    case AdUnitType::RewardedVideo: return "rewarded_video";
    case AdUnitType::Interstitial: return "interstitial";
  }
  return "unknown";
}

std::string AdImpressionData::ToString() const {
  return "adUnit: " + adUnit + ", country: " + country + ", placement: " + placement + ", adNetwork: " + adNetwork +
         ", instanceName: " + instanceName + ", revenue: " + (revenue ? SdkArg(*revenue) : std::string("null")) +
         ", encryptedCPM: " + encryptedCPM;
}

namespace {
constexpr int kNotInitialisedCode = 508;
constexpr int kNoAdsToShowCode = 509;
}  // namespace

// The callback carries the generation it was scheduled in: one from generation 0 does nothing once
// Reset has moved on to 1. The lambda captures this, so the simulator must outlive whatever is
// pending in the scheduler.
void SimulatedAdsMediation::Later(double seconds, std::function<void()> fn) {
  scheduler_.After(seconds, [this, gen = generation_, fn = std::move(fn)] {
    if (gen == generation_) fn();
  });
}

void SimulatedAdsMediation::Init(const std::string& appKey, AdUnitType unit) {
  Call("init", {appKey, AdUnitTypeName(unit)});
  // insert reports whether the unit was new, so a repeated init of the rewarded unit is logged but
  // does not start a second chain of availability announcements.
  bool first = initialized_.insert(unit).second;
  if (first && unit == AdUnitType::RewardedVideo) ScheduleAvailability();
}

void SimulatedAdsMediation::SetAdaptersDebug(bool enabled) { Call("setAdaptersDebug", {SdkArg(enabled)}); }
void SimulatedAdsMediation::SetUserId(const std::string& userId) {
  Call("setUserId", {userId});
  userId_ = userId;
}
void SimulatedAdsMediation::SetConsent(bool consent) {
  Call("setConsent", {SdkArg(consent)});
  consent_ = consent;
}
void SimulatedAdsMediation::SetMetaData(const std::string& key, const std::string& value) {
  Call("setMetaData", {key, value});
}
void SimulatedAdsMediation::OnApplicationPause(bool paused) { Call("onApplicationPause", {SdkArg(paused)}); }
void SimulatedAdsMediation::ValidateIntegration() { Call("validateIntegration"); }

AdLoadOutcome SimulatedAdsMediation::NextLoad(std::deque<AdLoadOutcome>& q) {
  if (q.empty()) return def_.defaultLoad;
  AdLoadOutcome o = q.front();
  q.pop_front();
  return o;
}

AdShowOutcome SimulatedAdsMediation::NextShow(std::deque<AdShowOutcome>& q) {
  if (q.empty()) return def_.defaultShow;
  AdShowOutcome o = q.front();
  q.pop_front();
  return o;
}

void SimulatedAdsMediation::ScriptImpression(AdUnitType unit, std::optional<AdImpressionData> data) {
  impressions_[static_cast<int>(unit)].push_back(std::move(data));
}

// An empty queue and a queued nullopt differ: the first builds default data, the second is used up
// and reports nothing, so one silent show can be scripted between two normal ones.
void SimulatedAdsMediation::Impression(AdUnitType unit) {
  auto& q = impressions_[static_cast<int>(unit)];
  std::optional<AdImpressionData> data;
  if (!q.empty()) {
    data = q.front();
    q.pop_front();
  } else {
    AdImpressionData d;
    d.adUnit = AdUnitTypeName(unit);
    d.country = def_.country;
    d.placement = unit == AdUnitType::RewardedVideo  ? "DefaultRewardedVideo"
                  : unit == AdUnitType::Interstitial ? "DefaultInterstitial"
                                                     : "DefaultBanner";
    d.adNetwork = def_.defaultNetwork;
    d.instanceName = "Bidding";
    d.revenue = def_.defaultRevenue;
    d.encryptedCPM = "";
    data = d;
  }
  if (!data) return;
  Callback("onImpressionDataReady", {data->adUnit, data->adNetwork, data->instanceName,
                                     data->revenue ? SdkArg(*data->revenue) : std::string("null")});
  ImpressionDataReady.Raise(*data);
}

// ---- banner ---------------------------------------------------------------------------------

void SimulatedAdsMediation::LoadBanner(const BannerSize& size, BannerPosition position) {
  Call("loadBanner", {size.name, position == BannerPosition::Bottom ? "bottom" : "top"});
  if (!IsInitialized(AdUnitType::Banner)) {
    Later(0, [this] {
      AdError e{kNotInitialisedCode, "Banner unit is not initialised"};
      Callback("onBannerAdLoadFailed", {SdkArg(e.code)});
      BannerLoadFailed.Raise(e);
    });
    return;
  }
  bannerLoading_ = true;
  // Loading also asks for display, so a banner appears as soon as it fills unless HideBanner is
  // called during the wait.
  bannerWanted_ = true;
  AdLoadOutcome o = NextLoad(bannerLoads_);
  Later(o.delaySeconds, [this, o] {
    bannerLoading_ = false;
    if (o.error) {
      // A failed reload takes down a banner that was already showing, since IsBannerShowing needs
      // this flag.
      bannerLoaded_ = false;
      Callback("onBannerAdLoadFailed", {SdkArg(o.error->code)});
      BannerLoadFailed.Raise(*o.error);
      return;
    }
    // Read before the flag changes: a refresh of a visible banner is not a new display and reports
    // no impression.
    bool wasShowing = IsBannerShowing();
    bannerLoaded_ = true;
    Callback("onBannerAdLoaded");
    BannerLoaded.Raise();
    if (!wasShowing && IsBannerShowing()) BannerDisplayStarts();
  });
}

void SimulatedAdsMediation::BannerDisplayStarts() {
  Later(0, [this] {
    // Checked again at delivery, so a banner hidden in the meantime reports nothing and keeps its
    // scripted impression for the next display.
    if (IsBannerShowing()) Impression(AdUnitType::Banner);
  });
}

void SimulatedAdsMediation::DisplayBanner() {
  Call("displayBanner");
  bool was = IsBannerShowing();
  bannerWanted_ = true;
  if (!was && IsBannerShowing()) BannerDisplayStarts();
}

void SimulatedAdsMediation::HideBanner() {
  Call("hideBanner");
  bannerWanted_ = false;
}

// ---- interstitial ---------------------------------------------------------------------------

void SimulatedAdsMediation::LoadInterstitial() {
  Call("loadInterstitial");
  if (!IsInitialized(AdUnitType::Interstitial)) {
    Later(0, [this] {
      AdError e{kNotInitialisedCode, "Interstitial unit is not initialised"};
      Callback("onInterstitialAdLoadFailed", {SdkArg(e.code)});
      InterstitialLoadFailed.Raise(e);
    });
    return;
  }
  if (interstitialReady_ || interstitialLoading_) return;  // one ad at a time, as the SDK does
  interstitialLoading_ = true;
  AdLoadOutcome o = NextLoad(interstitialLoads_);
  Later(o.delaySeconds, [this, o] {
    interstitialLoading_ = false;
    if (o.error) {
      Callback("onInterstitialAdLoadFailed", {SdkArg(o.error->code)});
      InterstitialLoadFailed.Raise(*o.error);
      return;
    }
    interstitialReady_ = true;
    Callback("onInterstitialAdReady");
    InterstitialReady.Raise();
  });
}

bool SimulatedAdsMediation::IsInterstitialReady() {
  Call("isInterstitialReady");
  return interstitialReady_;
}

void SimulatedAdsMediation::ShowInterstitial() {
  Call("showInterstitial");
  if (!interstitialReady_ || showing_) {
    Later(0, [this] {
      AdError e{kNoAdsToShowCode, "No ads to show"};
      Callback("onInterstitialAdShowFailed", {SdkArg(e.code)});
      InterstitialShowFailed.Raise(e);
    });
    return;
  }
  // The ad is spent even if the show then fails with a scripted error, so another load is needed
  // before the next attempt.
  interstitialReady_ = false;
  AdShowOutcome o = NextShow(interstitialShows_);
  if (o.showError) {
    Later(0, [this, o] {
      Callback("onInterstitialAdShowFailed", {SdkArg(o.showError->code)});
      InterstitialShowFailed.Raise(*o.showError);
    });
    return;
  }
  // Set at once rather than when the ad opens, so a second show requested before the next input
  // phase is refused.
  showing_ = true;
  Later(0, [this] {
    Callback("onInterstitialAdShowSucceeded");
    InterstitialShowSucceeded.Raise();
    Impression(AdUnitType::Interstitial);
  });
  Later(o.watchSeconds, [this] {
    showing_ = false;
    Callback("onInterstitialAdClosed");
    InterstitialClosed.Raise();
  });
}

// ---- rewarded video -------------------------------------------------------------------------

bool SimulatedAdsMediation::IsRewardedVideoAvailable() {
  Call("isRewardedVideoAvailable");
  // The flag alone is not enough: SetRewardedAvailableSoon can raise it before the unit has been
  // initialised.
  return rewardedAvailable_ && IsInitialized(AdUnitType::RewardedVideo);
}

void SimulatedAdsMediation::AnnounceAvailability(bool available) {
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  Callback("onRewardedVideoAvailabilityChanged", {SdkArg(available)});
  RewardedVideoAvailabilityChanged.Raise(available);
}

// Takes the next scripted change, or a fill after the default delay, and can re-arm itself from
// its own callback. For a script holding just {false, 1.0}, false comes due after 1 second; the
// queue is then empty, but scripted && !next.available holds, so a default fill is scheduled next.
// A script ending in true stops there.
void SimulatedAdsMediation::ScheduleAvailability() {
  RewardedAvailability next{true, def_.rewardedAvailableAfterSeconds};
  bool scripted = !availability_.empty();
  if (scripted) {
    next = availability_.front();
    availability_.pop_front();
  }
  Later(next.afterSeconds, [this, next, scripted] {
    if (showing_) return;
    AnnounceAvailability(next.available);
    // Keep following the script; once it is used up, an unavailable video fills again by default.
    if (!availability_.empty() || (scripted && !next.available)) ScheduleAvailability();
  });
}

void SimulatedAdsMediation::SetRewardedAvailableSoon(bool available) {
  Later(0, [this, available] { AnnounceAvailability(available); });
}

void SimulatedAdsMediation::ShowRewardedVideo() {
  Call("showRewardedVideo");
  // Refusals come before NextShow, so they leave the scripted outcome for the next accepted show.
  if (!IsInitialized(AdUnitType::RewardedVideo) || !rewardedAvailable_ || showing_) {
    Later(0, [this] {
      AdError e{kNoAdsToShowCode, "No ads to show"};
      Callback("onRewardedVideoAdShowFailed", {SdkArg(e.code)});
      RewardedVideoShowFailed.Raise(e);
    });
    return;
  }
  AdShowOutcome o = NextShow(rewardedShows_);
  if (o.showError) {
    Later(0, [this, o] {
      Callback("onRewardedVideoAdShowFailed", {SdkArg(o.showError->code)});
      RewardedVideoShowFailed.Raise(*o.showError);
    });
    return;
  }
  showing_ = true;
  Later(0, [this] {
    AnnounceAvailability(false);
    Callback("onRewardedVideoAdOpened");
    RewardedVideoOpened.Raise();
    Impression(AdUnitType::RewardedVideo);
  });
  auto reward = [this, o] {
    Callback("onRewardedVideoAdRewarded", {o.placement});
    RewardedVideoRewarded.Raise(o.placement);
  };
  // With the defaults the reward is due at 2.0 - 0.5 = 1.5 s, before the close at 2.0; an offset
  // of 0.1 puts it at 2.1. A show of 0.3 s gives -0.2, which is raised to 0 and still follows the
  // opening, scheduled earlier.
  double rewardAt = o.watchSeconds + o.rewardAfterCloseSeconds;
  // An offset of exactly 0 ties with the close, and queueing the reward first puts it ahead; only
  // positive offsets are left for after the close.
  if (o.rewarded && o.rewardAfterCloseSeconds <= 0) Later(std::max(0.0, rewardAt), reward);
  // Due at the same moment as the close but scheduled ahead of it, so the click arrives first.
  if (o.clicked) {
    Later(o.watchSeconds, [this, o] {
      Callback("onRewardedVideoAdClicked", {o.placement});
      RewardedVideoClicked.Raise(o.placement);
    });
  }
  Later(o.watchSeconds, [this] {
    showing_ = false;
    Callback("onRewardedVideoAdClosed");
    RewardedVideoClosed.Raise();
    ScheduleAvailability();
  });
  if (o.rewarded && o.rewardAfterCloseSeconds > 0) Later(rewardAt, reward);
}

void SimulatedAdsMediation::Reset() {
  // Turns every callback still waiting into a no-op, which matters when this is called without
  // clearing the shared scheduler.
  ++generation_;
  initialized_.clear();
  bannerLoads_.clear();
  interstitialLoads_.clear();
  interstitialShows_.clear();
  rewardedShows_.clear();
  availability_.clear();
  for (auto& q : impressions_) q.clear();
  consent_.reset();
  userId_.clear();
  bannerLoading_ = bannerLoaded_ = interstitialLoading_ = interstitialReady_ = rewardedAvailable_ = showing_ = false;
  bannerWanted_ = true;
}

}  // namespace engine
