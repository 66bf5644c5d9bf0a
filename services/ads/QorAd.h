// The ads mediation wrapper: consent gate, SDK start, banner, interstitial and rewarded video with their timers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ContentCheck.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonValue.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/AdKeySettings.h"
#include "services/ads/AdResults.h"
#include "services/ads/ConsentSettings.h"
#include "services/ads/QorImpressionData.h"
#include "services/gm/QorGmGameSettings.h"

namespace engine {
class AdsMediationSdk;
struct AdError;
struct AdImpressionData;
}  // namespace engine

namespace airport {

/// Extras of a rewarded request, handed back with its finish; empty when the caller gave none.
using RewardedVideoParameters = std::map<std::string, engine::JsonValue>;

/// A scene singleton on the same object as QorAdController, kept across scene loads. Game code
/// goes through QorAdController; the analytics and revenue connectors use ImpressionTracked only.
///
/// Nothing starts before a consent is set: ToggleAds waits for a connection, then the consent gate
/// (HandleConsent) decides; each SetConsent then initialises the mediation SDK (once) and loads
/// every enabled format not loaded before. Formats reload themselves: the banner after each
/// failure (10, 15, 20, 25, then 30 s of real time), the interstitial 5 s after a failure and at
/// once after a close or show failure, the rewarded video by the SDK.
///
/// Every rewarded request that passes the enabled check ends with exactly one
/// AdFinished(RewardedVideo, ...): Watched or Aborted 0.2 s of real time after the close (then
/// RewardedVideoFinished), Error when it cannot be shown, NotAvailable when nothing fills within
/// 5 s of real time. A request made while another is still on its way (waiting, showing or
/// finishing) leaves that one alone and is answered Error in the next continuation phase
/// (never inside the call).
///
/// All timers run in real time (also at time scale 0) and stop reaching the wrapper once it is
/// destroyed. Main thread only: the SDK's callbacks arrive in the frame's input phase.
class QorAd final : public SingletonBehaviour<QorAd> {
  ENGINE_COMPONENT(QorAd, "Qorvane.Ads.QorAd")

 public:
  QorAd() = default;
  QorAd(const QorAd& other) = default;
  ~QorAd() override;

  // ---- instance events (main thread) ----
  engine::Event<AdFormat, AdNetworkResult> AdRequestResult;
  /// An interstitial or rewarded video opened (never the banner).
  engine::Event<AdFormat> AdStarted;
  engine::Event<AdFormat, AdUserResult> AdFinished;
  /// (reason, result, parameters) of the request, right after its AdFinished; only after a close.
  engine::Event<const std::string&, AdUserResult, const RewardedVideoParameters&> RewardedVideoFinished;
  engine::Event<bool> BannerVisibilityStateChanged;
  engine::Event<bool> RewardedVideoWatchableStateChanged;
  engine::Event<> RewardedVideoStartRequestReceivedLocally;
  engine::Event<> InterstitialStartAttempted;
  engine::Event<> RewardedAttempted;
  engine::Event<> StartedToWaitForRewardedVideo;
  engine::Event<> StoppedToWaitForRewardedVideo;
  /// Every impression the SDK reports, before any check. Subscribers stay for the run.
  static inline engine::StaticEvent<const QorImpressionData&> ImpressionTracked;

  // ---- operations ----
  /// Sets the three enabled flags, then (once a connection exists) runs the consent gate.
  void ToggleAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo);
  /// Each true argument disables that format (the banner is also hidden); nothing is unloaded.
  void RemoveAds(bool banner, bool interstitial, bool rewardedVideo);
  void DisableAllAds();
  /// Once initialised: shows a loaded banner, or marks it wanted so it shows when it loads.
  void StartBannerAd();
  void ToggleBannerVisibility(bool show);
  /// True when a show was arranged (one physics step length of real time later); false when
  /// interstitials are disabled or none is loaded.
  bool StartInterstitialAd();
  void StartRewardedVideo(std::string reason = {}, RewardedVideoParameters parameters = {});

  [[nodiscard]] bool IsBannerReady() const { return _isBannerLoaded; }
  [[nodiscard]] bool IsInterstitialReady();
  [[nodiscard]] bool IsRewardedVideoReady();
  /// A connection exists and rewarded videos are enabled (whether or not one is loaded).
  [[nodiscard]] bool IsRewardedVideoWatchable() const;
  [[nodiscard]] const RewardedVideoAdSettings& RewardedVideoSettings() const { return _rewardedVideoAdSettings; }

  // ---- consent gate ----
  /// Stores `callback` as the step run by every later SetConsent, then decides: a saved consent
  /// is passed at once when the consent SDK says obtained or not required; otherwise the decision
  /// waits for a successful handshake (the reply's "countryCode" and the auto-consent switches).
  void HandleConsent(std::function<void()> callback);
  /// Passes the consent to the mediation SDK (with "do_not_sell" "false" when given, "true" when
  /// not), saves it when `save`, and runs the stored consent step.
  void SetConsent(bool value, bool save = true);
  /// Runs the consent flow and sets its result (saved). A consent SDK error passes consent false,
  /// unsaved: the user's consent is never assumed, and the next run asks again.
  void RequestConsent();

  // ---- state ----
  [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
  [[nodiscard]] bool IsBannerEnabled() const { return _isBannerEnabled; }
  [[nodiscard]] bool IsInterstitialEnabled() const { return _isInterstitialEnabled; }
  [[nodiscard]] bool IsRewardedVideoEnabled() const { return _isRewardedVideoEnabled; }
  [[nodiscard]] bool IsWaitingForRewardedVideo() const { return _isWaitingForRewardedVideo; }
  [[nodiscard]] int BannerFailCount() const { return _bannerFailCount; }
  /// Whether an app key was chosen (the key itself is never shown).
  [[nodiscard]] bool HasAppKey() const { return !_appKey.empty(); }
  /// The banner is on screen as far as the wrapper knows.
  bool IsBannerVisible = false;
  /// Tagged "QorAd", minimum Debug.
  QorLog Log{"QorAd", DebugLevels::Debug};

  // ---- scene data ----
  // App keys: `_adUnitKeys`, unless the world holds a QorAdKeySettingsSystem from the app's
  // configuration with a key for the environment in use, which then wins.
  /// Production unless the scene sets Test.
  AdEnvironment _adEnvironment = AdEnvironment::Production;
  AdUnitKeys _adUnitKeys;
  NetworkConfig _networkConfig;
  ConsentSettings GDPR;
  ConsentSettings CCPA;
  BannerAdSettings _bannerAdSettings;
  RewardedVideoAdSettings _rewardedVideoAdSettings;
  NetworkConfig _lastSavedConfig;

  void VisitFields(engine::FieldVisitor& v) override;
  /// At least one auto-consent switch is on: with both off no ad ever starts (the game shows no
  /// consent screen of its own).
  void CheckContent(engine::ContentCheck& check) const override {
    if (!GDPR.AutoConsent && !CCPA.AutoConsent)
      check.Fail(*this, "an auto-consent switch is on", "GDPR.AutoConsent and CCPA.AutoConsent are both false");
  }
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  /// Drops every subscriber of ImpressionTracked (a new run in the same process).
  static void ResetStatics();

  /// Seconds of real time before a banner load is retried after its `failures`-th failure in a
  /// row: min(5 n + 5, 30), never under 5.
  [[nodiscard]] static double BannerRetryDelay(int failures);

 protected:
  void OnAwake() override;

 private:
  engine::AdsMediationSdk& Sdk();
  /// Runs `fn` on this wrapper after `seconds` of real time, untracked, unless it is gone by then.
  void After(double seconds, std::function<void(QorAd&)> fn);

  void Initialize();
  void PopulateKeys();
  void InitializeMediation();
  void OnSdkInitializedEvent();
  void DoAfterInitialized(std::function<void()> action);
  void LoadActiveAds();

  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void OnBannerLoaded();
  void OnBannerFailed(const engine::AdError& error);

  void OnInterstitialLoaded();
  void OnInterstitialFailed(const engine::AdError& error);
  void OnInterstitialShown();
  void InterstitialAdShowFailedEvent(const engine::AdError& error);
  void OnInterstitialDismissed();

  void WaitForRewardedVideo();
  void OnAdRequestResult(AdFormat format, AdNetworkResult result);
  void OnVideoDismissOnFail(const std::string& message);
  void OnRewardedVideoAvailabilityChanged(bool available);
  void OnRewardedVideoShown();
  void OnVideoReceivedReward(const std::string& placement);
  void OnRewardedVideoClicked(const std::string& placement);
  void OnRewardedVideoClosed();
  void OnRewardedVideoFailedToPlay(const engine::AdError& error);
  /// Raises AdFinished(RewardedVideo, result) for the request on its way, which then has ended.
  void FinishRewarded(AdUserResult result);

  void OnImpressionTracked(const engine::AdImpressionData& data);
  void OnConnectionStatusChanged(bool status);

  void HandleConsentInternal(const engine::JsonValue& parameters, const QorGmGameSettings& settings);
  void TriggerConsentPopup();

  engine::Event<> _initialized;
  bool _isInitialized = false;
  std::string _appKey;
  AdUnit _adUnit;
  bool _isBannerEnabled = false;
  bool _isInterstitialEnabled = false;
  bool _isRewardedVideoEnabled = false;
  bool _isWaitingForRewardedVideo = false;
  bool _videoWatchedState = false;
  std::string _rewardedVideoReason;
  RewardedVideoParameters _rewardedVideoParameters;
  std::int32_t _bannerFailCount = 0;
  std::int32_t _rewardedVideoWaitTimeout = 5;
  bool _bannerInitialized = false;
  bool _rewardedInitialized = false;
  bool _interstitialInitialized = false;
  bool _showBannerOnLoad = false;
  bool _isBannerLoaded = false;
  std::vector<std::int32_t> _noFillErrors{509, 606};
  std::function<void()> _consentCallback;

  // A rewarded request is on its way from passing the enabled check until its AdFinished.
  bool rewardedRequestInFlight_ = false;
  // Numbers each wait for a fill, so a time-out only ends the wait that started it.
  std::uint64_t rewardedWaitId_ = 0;
  engine::ScopedConnection rewardedWaitHandler_;
  engine::AdsMediationSdk* sdk_ = nullptr;
  engine::ScopedConnection connectionStatusHandler_;
  engine::ScopedConnection impressionHandler_;
  std::vector<engine::ScopedConnection> bannerHandlers_;
  std::vector<engine::ScopedConnection> interstitialHandlers_;
  std::vector<engine::ScopedConnection> rewardedHandlers_;

  ENGINE_STATIC_RESET(QorAd, ResetStatics);
};

}  // namespace airport
