// The one ads object game code uses: cooldowns, first-session postponement, timed disable, static ad events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/QorAd.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

/// What StartInterstitial answers.
namespace StartInterstitialResult {
inline constexpr std::string_view OnCooldown = "OnCooldown";
inline constexpr std::string_view AdStarted = "AdStarted";
inline constexpr std::string_view AdFailed = "AdFailed";
/// Never returned.
inline constexpr std::string_view RateUs = "RateUs";
}  // namespace StartInterstitialResult

/// A scene singleton on the same object as QorAd (which must be added first), kept across scene
/// loads. It starts the ads when it starts.
///
/// The interstitial cooldown is a next-allowed date in UTC wall-clock time (World::Clock()), set
/// afresh at each start: now + "postponeInterstitialsOnFirstSession" (120 s) in the first session
/// (the run in which "gmAdIsFirstTime" was absent at the start), now + "interstitialCooldown" (30 s)
/// otherwise, and now + "interstitialCooldown" after every watched interstitial. The timed disable
/// of the banner and interstitial lasts until the stored "gmAdsDisabledUntil" date, across starts;
/// rewarded videos stay on through it. Timers run in real time, also at time scale 0.
///
/// It raises the static ad events (main thread) and tells the session reporting when a
/// full-screen ad starts and ends. It never pauses the game itself: game components do that in
/// their AdStarted and AdFinished handlers.
class QorAdController : public SingletonBehaviour<QorAdController> {
  ENGINE_COMPONENT(QorAdController, "Qorvane.Ads.QorAdController")

 public:
  QorAdController();
  QorAdController(const QorAdController& other);
  ~QorAdController() override;

  // ---- static events (main thread) ----
  static inline engine::StaticEvent<AdFormat, AdNetworkResult> AdRequestResult;
  /// An interstitial or rewarded video opened; raised before the session report hears of it.
  static inline engine::StaticEvent<AdFormat> AdStarted;
  /// After the cooldown update, before the session report.
  static inline engine::StaticEvent<AdFormat, AdUserResult> AdFinished;
  static inline engine::StaticEvent<const std::string&, AdUserResult, const RewardedVideoParameters&>
      RewardedVideoFinished;
  static inline engine::StaticEvent<bool> BannerVisibilityStateChanged;
  static inline engine::StaticEvent<bool> RewardedVideoWatchableStateChanged;
  static inline engine::StaticEvent<> RewardedVideoStartRequestReceivedLocally;
  static inline engine::StaticEvent<> InterstitialStartAttempted;
  static inline engine::StaticEvent<> RewardedStartAttempted;
  static inline engine::StaticEvent<> StartedToWaitForRewardedVideo;
  static inline engine::StaticEvent<> StoppedToWaitForRewardedVideo;
  /// StartInterstitial found the cooldown running.
  static inline engine::StaticEvent<> InterstitialCantBeWatched;
  /// A timed-disable timer ended.
  static inline engine::StaticEvent<> DisableForcedAdTimerFinished;

  // ---- game-facing operations ----
  /// Enables banner and interstitial unless the timed disable runs; rewarded videos always.
  virtual void InitializeAds();
  /// Shows the banner as soon as it has loaded.
  virtual void StartBanner();
  /// "OnCooldown", "AdStarted" (a show was arranged) or "AdFailed"; kept in LastStartInterstitialResult.
  virtual std::string StartInterstitial();
  virtual void StartRewarded(std::string reason = {}, RewardedVideoParameters parameters = {});
  /// A request to show without a connection hides the banner. Nothing once the wrapper is gone.
  void ToggleBannerVisibility(bool toggle);
  /// NextInterstitalDate = now + CurrentInterstitialCooldown.
  void ResetInterstitialCooldown();
  /// NextInterstitalDate = now.
  void RemoveInterstitialCooldown();
  /// For seconds > 0: NextInterstitalDate = max(now, AdsDisabledUntilDate) + seconds.
  void DelayInterstitialAdsFor(double seconds);
  /// For minutes > 0: extends (or starts) the timed disable of banner and interstitial.
  void DisableForcedAdsFor(int minutes);
  /// The game's consent overlay: sets and saves the consent, which starts the ads.
  void SetContent(bool isAllowed);
  void DisableAllAds();
  /// QorAd::RemoveAds with the same flags.
  void ToggleAds(bool shouldRemoveBanner, bool shouldRemoveInterstitial, bool shouldRemoveRewarded);
  /// Shows an interstitial with no check at all.
  void ForceShowInterstitial();
  void ShowMediationIntegrationTest();

  // ---- queries ----
  [[nodiscard]] bool IsBannerReady();
  [[nodiscard]] bool IsInterstitialReady();
  [[nodiscard]] bool IsRewardedVideoReady();
  /// A connection exists and rewarded videos are enabled.
  [[nodiscard]] bool IsRewardedVideoCaching();
  [[nodiscard]] bool IsRewardedVideoWatchable();
  [[nodiscard]] bool IsBannerVisible();
  /// The timed disable is not running (AdsDisabledUntilDate is not after now, UTC).
  [[nodiscard]] bool IsForcedAdsActive() const;
  [[nodiscard]] bool IsInterstitialInCooldown() const;
  /// Seconds from now to NextInterstitalDate; negative once it has passed.
  [[nodiscard]] double RemainingInterstitialCooldown() const;
  /// The preference "gmShownInterstitialCount".
  [[nodiscard]] std::int32_t ShownInterstitialCount() const;
  void SetShownInterstitialCount(std::int32_t value);
  /// UTC ticks; the minimum date when no disable was ever set.
  [[nodiscard]] engine::Ticks AdsDisabledUntilDate() const { return _adsDisabledUntilDate; }
  /// None until the first StartInterstitial.
  [[nodiscard]] const std::optional<std::string>& LastStartInterstitialResult() const {
    return _lastStartInterstitialResult;
  }
  /// UTC ticks: before this moment interstitials are in cooldown.
  [[nodiscard]] engine::Ticks NextInterstitalDate() const { return _nextInterstitalDate; }
  /// Seconds; -1 until the controller started.
  [[nodiscard]] std::int32_t CurrentInterstitialCooldown() const { return _currentInterstitialCooldown; }
  /// UTC ticks of the end of the last watched interstitial; the minimum date before.
  [[nodiscard]] engine::Ticks InterstitialLastShownAt() const { return _interstitialLastShownAt; }
  [[nodiscard]] bool IsFirstSession() const { return _isFirstSession; }
  /// Null before the controller started.
  [[nodiscard]] const RemoteInt* InterstitialCooldown() const { return _interstitialCooldown.get(); }
  [[nodiscard]] const RemoteInt* InterstitialCooldownForFirstSession() const {
    return _interstitialCooldownForFirstSession.get();
  }

  void Start() override;
  void OnDestroy() override;

  /// Every static event without subscribers (a new run in the same process).
  static void ResetStatics();

  static constexpr std::string_view _isFirstSessionKey = "gmAdIsFirstTime";
  static constexpr std::string_view _shownInterstitialCountKey = "gmShownInterstitialCount";
  static constexpr std::string_view _adsDisabledUntilDateKey = "gmAdsDisabledUntil";

 protected:
  void OnAwake() override;
  /// The wrapper on the same object, found on first use; null when there is none.
  [[nodiscard]] QorAd* GetQorAd();
  void SetLastStartInterstitialResult(std::string result) { _lastStartInterstitialResult = std::move(result); }
  [[nodiscard]] const QorLog& Log() const { return _log; }

 private:
  [[nodiscard]] engine::Ticks UtcNow() const;
  void SubscribeToQorAd(QorAd& ad);
  void OnCooldownUpdated(const RemoteInt& variable, engine::ScopedConnection& handler);
  void StartEnableAdTimer();
  void OnQorAdFinished(AdFormat format, AdUserResult result);
  void OnQorAdStarted(AdFormat format);
  void OnRewardedStartRequestReceivedLocally();
  void OnQorAdRewardedVideoFinished(const std::string& reason, AdUserResult result,
                                    const RewardedVideoParameters& parameters);

  /// Real-time measure of a rewarded video's duration.
  struct Stopwatch {
    bool running = false;
    double startedAt = 0;
    double elapsed = 0;
  };

  std::optional<std::string> _lastStartInterstitialResult;
  engine::Ticks _adsDisabledUntilDate = 0;
  engine::Handle<QorAd> _qorAd;
  std::unique_ptr<RemoteInt> _interstitialCooldown;
  std::unique_ptr<RemoteInt> _interstitialCooldownForFirstSession;
  engine::Ticks _interstitialLastShownAt = 0;
  std::int32_t _currentInterstitialCooldown = -1;
  engine::Ticks _nextInterstitalDate = 0;
  std::optional<Stopwatch> _rewardedVideoStopwatch;
  bool _isFirstSession = false;
  std::int32_t _initialInterstitialCooldown = 0;
  QorLog _log{"QorAdController", DebugLevels::Debug};
  // Numbers the enable timers; only the latest one waits again when it ends too early.
  std::uint64_t enableTimerId_ = 0;

  engine::ScopedConnection cooldownUpdateHandler_;
  std::vector<engine::ScopedConnection> forwarding_;

  ENGINE_STATIC_RESET(QorAdController, ResetStatics);
};

}  // namespace airport
