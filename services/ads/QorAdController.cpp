// The ad controller: interstitial cooldowns, timed disable, forwarding of the wrapper's events.
#include "services/ads/QorAdController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsMediationSdk.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "services/ads/AdSdks.h"
#include "services/ads/AdSessionReporting.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/RemoteValueText.h"

namespace airport {
namespace {

// Rations interstitials by date, keeps forced ads off for a set time and relays the wrapper's
// events to static ones. OnAwake subscribes to the wrapper; Start then picks the cooldown,
// restores a stored disable and switches the ads on or arms a timer. From there two UTC tick
// values steer everything: StartInterstitial compares _nextInterstitalDate with the clock, and
// _adsDisabledUntilDate decides whether banner and interstitial are enabled. Finished ads, remote
// updates and game calls only move these dates.
constexpr double kTicksPerSecond = static_cast<double>(engine::DateTime::kTicksPerSecond);

// Rounds to the nearest tick instead of cutting off. Negative seconds are valid: OnCooldownUpdated
// passes them when the remote cooldown is shorter than the one in use.
engine::Ticks SecondsToTicks(double seconds) {
  return static_cast<engine::Ticks>(std::llround(seconds * kTicksPerSecond));
}

// Used for log lines and also for the stored end of the disable, which Start reads back with
// ParseGeneral, so the two formats must keep matching.
std::string Date(engine::Ticks t) { return engine::DateTime::FormatGeneral(engine::DateTime::Clamp(t)); }

std::string Bool(bool v) { return std::string(RemoteValueText::FormatBool(v)); }

bool IsFullScreen(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::RewardedVideo; }

// Unscaled time lets the stopwatch keep counting while the game is paused at time scale 0. Without
// a current world it yields 0.
double RealNow() {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->Time().unscaledTime : 0.0;
}

}  // namespace

QorAdController::QorAdController() = default;
// A copy is a new controller: it has not started and subscribes to nothing yet.
QorAdController::QorAdController(const QorAdController& other) : SingletonBehaviour<QorAdController>(other) {}
QorAdController::~QorAdController() = default;

// The events are static and outlive any controller, so subscribers of an earlier run would
// otherwise remain. A newly added static event needs its own line here.
void QorAdController::ResetStatics() {
  AdRequestResult.Clear();
  AdStarted.Clear();
  AdFinished.Clear();
  RewardedVideoFinished.Clear();
  BannerVisibilityStateChanged.Clear();
  RewardedVideoWatchableStateChanged.Clear();
  RewardedVideoStartRequestReceivedLocally.Clear();
  InterstitialStartAttempted.Clear();
  RewardedStartAttempted.Clear();
  StartedToWaitForRewardedVideo.Clear();
  StoppedToWaitForRewardedVideo.Clear();
  InterstitialCantBeWatched.Clear();
  DisableForcedAdTimerFinished.Clear();
}

engine::Ticks QorAdController::UtcNow() const { return GetWorld().Clock().UtcNow(); }

// Looks the component up again whenever the handle is empty, so the result can be null at any call
// and each caller has to test it.
QorAd* QorAdController::GetQorAd() {
  if (QorAd* ad = _qorAd.Get()) return ad;
  _qorAd = GetGameObject().GetComponent<QorAd>();
  return _qorAd.Get();
}

// ---- creation, start, destruction ---------------------------------------------------------------

void QorAdController::OnAwake() {
  QorAd* ad = GetQorAd();
  if (ad == nullptr) {
    _log.Error("QorAd must be on the same object, added before the controller.", "OnAwake");
    return;
  }
  // Subscribing at awake, before Start enables the ads, means that events raised while they are
  // being enabled are already forwarded.
  SubscribeToQorAd(*ad);
}

void QorAdController::SubscribeToQorAd(QorAd& ad) {
  // Each connection is kept in forwarding_, because several handlers capture this controller;
  // OnDestroy clears the list and so ends them.
  forwarding_.emplace_back(
      ad.AdRequestResult.Add(*this, [](AdFormat f, AdNetworkResult r) { AdRequestResult.Raise(f, r); }));
  // Started and finished ads go through member functions, since they also feed the session
  // reporting and, for interstitials, the cooldown.
  forwarding_.emplace_back(ad.AdStarted.Add(*this, [this](AdFormat f) { OnQorAdStarted(f); }));
  forwarding_.emplace_back(ad.AdFinished.Add(*this, [this](AdFormat f, AdUserResult r) { OnQorAdFinished(f, r); }));
  forwarding_.emplace_back(ad.RewardedVideoFinished.Add(
      *this, [this](const std::string& reason, AdUserResult r, const RewardedVideoParameters& p) {
        OnQorAdRewardedVideoFinished(reason, r, p);
      }));
  forwarding_.emplace_back(
      ad.BannerVisibilityStateChanged.Add(*this, [](bool v) { BannerVisibilityStateChanged.Raise(v); }));
  forwarding_.emplace_back(
      ad.RewardedVideoWatchableStateChanged.Add(*this, [](bool v) { RewardedVideoWatchableStateChanged.Raise(v); }));
  forwarding_.emplace_back(
      ad.RewardedVideoStartRequestReceivedLocally.Add(*this, [this] { OnRewardedStartRequestReceivedLocally(); }));
  forwarding_.emplace_back(ad.InterstitialStartAttempted.Add(*this, [] { InterstitialStartAttempted.Raise(); }));
  forwarding_.emplace_back(ad.StartedToWaitForRewardedVideo.Add(*this, [] { StartedToWaitForRewardedVideo.Raise(); }));
  forwarding_.emplace_back(ad.StoppedToWaitForRewardedVideo.Add(*this, [this] {
    // A video shown after a wait is measured from its fill (it raises no local start request).
    if (_rewardedVideoStopwatch) *_rewardedVideoStopwatch = Stopwatch{true, RealNow(), 0};
    StoppedToWaitForRewardedVideo.Raise();
  }));
  forwarding_.emplace_back(ad.RewardedAttempted.Add(*this, [] { RewardedStartAttempted.Raise(); }));
}

void QorAdController::Start() {
  GetWorld().DontDestroyOnLoad(GetGameObject());
  _log.Debug("QorAdController Start", "Start");
  // Only the presence of the key counts, not its value. It is written at once, so the next start
  // is no longer a first session even if no ad was shown in this one.
  _isFirstSession = !GmPreferences::HasKey(_isFirstSessionKey);
  if (_isFirstSession) (void)GmPreferences::SetInt(_isFirstSessionKey, 0);

  _interstitialCooldown = std::make_unique<RemoteInt>("interstitialCooldown", 30);
  _interstitialCooldownForFirstSession = std::make_unique<RemoteInt>("postponeInterstitialsOnFirstSession", 120);
  // The reference points into an object owned by a member pointer, so the update handler below can
  // go on using it after Start has returned.
  RemoteInt& chosen = _isFirstSession ? *_interstitialCooldownForFirstSession : *_interstitialCooldown;
  _initialInterstitialCooldown = chosen.Value();
  if (!chosen.IsUpdated()) {
    _log.Debug(_isFirstSession ? "InterstitialCooldownForFirstSession not updated yet. Wait for update"
                               : "InterstitialCooldown not updated yet. Wait for update",
               "Start");
    cooldownUpdateHandler_ =
        chosen.ValueUpdated.Add(*this, [this, &chosen] { OnCooldownUpdated(chosen, cooldownUpdateHandler_); });
  }
  _currentInterstitialCooldown = _initialInterstitialCooldown;
  _nextInterstitalDate = UtcNow() + SecondsToTicks(_initialInterstitialCooldown);

  // The presence of the stopwatch doubles as the on switch for this setting: the other places that
  // use it test the optional and do nothing when it is empty.
  QorAd* ad = GetQorAd();
  if (ad != nullptr && ad->RewardedVideoSettings().ExtendNextInterstitialDateByRewardedDuration()) {
    _log.Debug("Allocating stopwatch to adjust next interstitial date...", "Start");
    _rewardedVideoStopwatch.emplace();
  }
  _log.Debug("InterstitialInitialCooldown: " + std::to_string(_initialInterstitialCooldown) +
                 ", NextInterstitalDate: " + Date(_nextInterstitalDate),
             "Start");

  if (GmPreferences::HasKey(_adsDisabledUntilDateKey)) {
    const std::string stored = GmPreferences::GetString(_adsDisabledUntilDateKey);
    if (std::optional<engine::Ticks> until = engine::DateTime::ParseGeneral(stored)) {
      _adsDisabledUntilDate = *until;
    } else {
      _log.Warning("The stored end of the ads disable is no date; it is ignored.", "Start");
    }
  }
  // An unfinished disable from an earlier run goes to the timer, which first turns banner and
  // interstitial off; otherwise the ads are enabled right away.
  if (_adsDisabledUntilDate > UtcNow()) {
    StartEnableAdTimer();
  } else {
    InitializeAds();
  }
}

// Drops the handlers that capture this controller, so neither the wrapper nor the remote variable
// calls into it afterwards.
void QorAdController::OnDestroy() {
  forwarding_.clear();
  cooldownUpdateHandler_.Disconnect();
}

void QorAdController::OnCooldownUpdated(const RemoteInt& variable, engine::ScopedConnection& handler) {
  // Only the first remote value moves the date.
  handler.Disconnect();
  // The date is shifted by the difference instead of being set afresh, so time already waited
  // still counts. With 30 s at the start and a remote value of 45 arriving after 10 s, the
  // difference is 15 and the interstitial is due 45 s after the start, not 55.
  const std::int32_t difference = variable.Value() - _initialInterstitialCooldown;
  _currentInterstitialCooldown += difference;
  _nextInterstitalDate += SecondsToTicks(difference);
  _log.Debug("Cooldown Dif: " + std::to_string(difference) + ", NextInterstitalDate: " + Date(_nextInterstitalDate),
             "OnCooldownUpdated");
}

void QorAdController::InitializeAds() {
  QorAd* ad = GetQorAd();
  if (ad == nullptr) return;
  // Banner and interstitial follow the timed disable; the third flag, for rewarded videos, is
  // always true.
  const bool forced = IsForcedAdsActive();
  ad->ToggleAds(forced, forced, true);
}

// ---- game-facing operations ---------------------------------------------------------------------

void QorAdController::StartBanner() {
  _log.Debug("Starting Banner", "StartBanner");
  if (QorAd* ad = GetQorAd()) ad->StartBannerAd();
}

std::string QorAdController::StartInterstitial() {
  std::string result(StartInterstitialResult::AdFailed);
  // The cooldown is checked first, so the wrapper is not asked at all while it runs. A missing
  // wrapper or a refused start leaves the preset AdFailed.
  if (IsInterstitialInCooldown()) {
    _log.Warning("Interstitial can't be watched now. Wait " +
                     RemoteValueText::FormatDouble(RemainingInterstitialCooldown()) + " seconds.",
                 "StartInterstitial");
    InterstitialCantBeWatched.Raise();
    result = StartInterstitialResult::OnCooldown;
  } else if (QorAd* ad = GetQorAd(); ad != nullptr && ad->StartInterstitialAd()) {
    _log.Info("Interstitial can be watched now: " + Date(_nextInterstitalDate), "StartInterstitial");
    result = StartInterstitialResult::AdStarted;
  }
  _lastStartInterstitialResult = result;
  return result;
}

void QorAdController::StartRewarded(std::string reason, RewardedVideoParameters parameters) {
  _log.Info("Starting rewarded video with reason: " + reason, "StartAd");
  if (QorAd* ad = GetQorAd()) ad->StartRewardedVideo(std::move(reason), std::move(parameters));
}

void QorAdController::ToggleBannerVisibility(bool toggle) {
  QorAd* ad = GetQorAd();
  if (ad == nullptr) return;
  _log.Warning("Toggle Banner: " + Bool(toggle), "ToggleBannerVisibility");
  // Hiding goes through with or without a connection; showing needs one.
  ad->ToggleBannerVisibility(toggle && InternetConnectionController::HasConnection());
}

void QorAdController::ResetInterstitialCooldown() {
  // In a first session this is still the longer first-session cooldown until an interstitial has
  // been watched.
  _nextInterstitalDate = UtcNow() + SecondsToTicks(_currentInterstitialCooldown);
}

void QorAdController::RemoveInterstitialCooldown() { _nextInterstitalDate = UtcNow(); }

void QorAdController::DelayInterstitialAdsFor(double seconds) {
  // Written as a negation so that NaN is rejected together with zero and negative values.
  if (!(seconds > 0)) return;
  // Replaces the date even if the old one was later. With a disable ending in 300 s, a delay of 60
  // s makes the next interstitial due in 360 s.
  _nextInterstitalDate = std::max(UtcNow(), _adsDisabledUntilDate) + SecondsToTicks(seconds);
}

void QorAdController::DisableForcedAdsFor(int minutes) {
  if (minutes <= 0) return;
  // Counts from the end of a running disable, so calls add up: with 10 minutes left, another 30
  // gives 40. The factor 60.0 keeps the product out of int range limits.
  const engine::Ticks until = std::max(UtcNow(), _adsDisabledUntilDate) + SecondsToTicks(60.0 * minutes);
  (void)GmPreferences::SetString(_adsDisabledUntilDateKey, Date(until));
  _log.Debug("Disable adds until: " + Date(until), "DisableForcedAdsFor");
  // Must be set before StartEnableAdTimer, which computes its wait from this field.
  _adsDisabledUntilDate = until;
  ToggleBannerVisibility(false);
  StartEnableAdTimer();
}

void QorAdController::StartEnableAdTimer() {
  if (_adsDisabledUntilDate == engine::DateTime::kMinTicks) return;
  const double remaining = static_cast<double>(_adsDisabledUntilDate - UtcNow()) / kTicksPerSecond;
  _log.Debug("Enable After:" + RemoteValueText::FormatFloat(static_cast<float>(remaining)), "StartEnableAdTimer");
  if (QorAd* ad = GetQorAd()) ad->ToggleAds(false, false, true);
  engine::Handle<QorAdController> self(this);
  // Earlier timers are not cancelled, so several can be pending. If a 10-minute disable is
  // extended by 10 right away, the first timer ends at 10 minutes, finds the ads still disabled
  // and, no longer being the latest, does not wait again; the second enables them at 20.
  const std::uint64_t timer = ++enableTimerId_;
  // A date that has already passed gives a negative rest, which is raised to 0.
  CoroutineController::DoAfterGivenTime(std::max(remaining, 0.0), [self, timer] {
    QorAdController* controller = self.Get();
    if (controller == nullptr) return;
    // Asked afresh from the clock, because the disable may have been extended since this timer was
    // started.
    const bool active = controller->IsForcedAdsActive();
    controller->_log.Debug("Try to enable ads. IsAdsActive: " + Bool(active), "StartEnableAdTimer");
    if (QorAd* ad = controller->GetQorAd()) ad->ToggleAds(active, active, true);
    // Raised for each timer that ends, also when the ads stay off; a handler that needs them on
    // has to check IsForcedAdsActive.
    DisableForcedAdTimerFinished.Raise();
    // The wall clock may have been set back while the timer ran: the latest timer waits again for
    // the rest, so the disable still ends within the run.
    if (!active && timer == controller->enableTimerId_) controller->StartEnableAdTimer();
  });
}

void QorAdController::SetContent(bool isAllowed) {
  // The answer is saved, and SetConsent also runs the callback given to HandleConsent if there is
  // one.
  if (QorAd* ad = GetQorAd()) ad->SetConsent(isAllowed, true);
}

void QorAdController::DisableAllAds() {
  if (QorAd* ad = GetQorAd()) ad->DisableAllAds();
}

void QorAdController::ToggleAds(bool shouldRemoveBanner, bool shouldRemoveInterstitial, bool shouldRemoveRewarded) {
  if (QorAd* ad = GetQorAd()) ad->RemoveAds(shouldRemoveBanner, shouldRemoveInterstitial, shouldRemoveRewarded);
}

void QorAdController::ForceShowInterstitial() {
  if (engine::AdsMediationSdk* sdk = AdSdks::Mediation()) sdk->ShowInterstitial();
}

void QorAdController::ShowMediationIntegrationTest() {
  if (engine::AdsMediationSdk* sdk = AdSdks::Mediation()) sdk->ValidateIntegration();
}

// ---- queries ------------------------------------------------------------------------------------

bool QorAdController::IsBannerReady() {
  QorAd* ad = GetQorAd();
  return ad != nullptr && ad->IsBannerReady();
}

bool QorAdController::IsInterstitialReady() {
  QorAd* ad = GetQorAd();
  return ad != nullptr && ad->IsInterstitialReady();
}

bool QorAdController::IsRewardedVideoReady() {
  QorAd* ad = GetQorAd();
  return ad != nullptr && ad->IsRewardedVideoReady();
}

bool QorAdController::IsRewardedVideoCaching() {
  QorAd* ad = GetQorAd();
  return ad != nullptr && ad->IsRewardedVideoWatchable();
}

bool QorAdController::IsRewardedVideoWatchable() {
  // Without a connection the answer is false even when a video is ready.
  return InternetConnectionController::HasConnection() && (IsRewardedVideoReady() || IsRewardedVideoCaching());
}

bool QorAdController::IsBannerVisible() {
  QorAd* ad = GetQorAd();
  return ad != nullptr && ad->IsBannerVisible;
}

// The exact end moment already counts as active, the same boundary that Start uses to choose
// between timer and InitializeAds.
bool QorAdController::IsForcedAdsActive() const { return !(_adsDisabledUntilDate > UtcNow()); }

bool QorAdController::IsInterstitialInCooldown() const { return _nextInterstitalDate > UtcNow(); }

double QorAdController::RemainingInterstitialCooldown() const {
  return static_cast<double>(_nextInterstitalDate - UtcNow()) / kTicksPerSecond;
}

std::int32_t QorAdController::ShownInterstitialCount() const {
  return GmPreferences::GetInt(_shownInterstitialCountKey, 0);
}

void QorAdController::SetShownInterstitialCount(std::int32_t value) {
  (void)GmPreferences::SetInt(_shownInterstitialCountKey, value);
}

// ---- forwarded events ---------------------------------------------------------------------------

void QorAdController::OnQorAdStarted(AdFormat format) {
  AdStarted.Raise(format);
  // Banners raise the static event but are not reported to the session.
  if (!IsFullScreen(format)) return;
  if (AdSessionReporting* r = QorAdSessionReporting::Get()) r->AdStarted();
}

void QorAdController::OnQorAdFinished(AdFormat format, AdUserResult result) {
  // An interstitial that ended with another result leaves date, cooldown and count as they were.
  if (format == AdFormat::Interstitial && result == AdUserResult::Watched) {
    // Moves from the first-session cooldown to the regular one: after a first wait of 120 s, the
    // next is 30 s unless the remote value differs. The fixed 30 covers an ad that finishes before
    // Start has created the variable.
    _currentInterstitialCooldown = _interstitialCooldown ? _interstitialCooldown->Value() : 30;
    const engine::Ticks now = UtcNow();
    _interstitialLastShownAt = now;
    _nextInterstitalDate = now + SecondsToTicks(_currentInterstitialCooldown);
    SetShownInterstitialCount(ShownInterstitialCount() + 1);
    _log.Info("Next time interstitial will be watched: " + Date(_nextInterstitalDate), "AdFinished");
  }
  AdFinished.Raise(format, result);
  if (!IsFullScreen(format)) return;
  if (AdSessionReporting* r = QorAdSessionReporting::Get()) r->AdFinished();
}

void QorAdController::OnRewardedStartRequestReceivedLocally() {
  // A new request replaces the whole stopwatch, so time measured for an earlier video is dropped.
  if (_rewardedVideoStopwatch) {
    _log.Debug("Received local rewarded video start call, starting stopwatch to adjust next interstitial date!",
               "RewardedVideoStartRequestReceivedLocally");
    *_rewardedVideoStopwatch = Stopwatch{true, RealNow(), 0};
  }
  RewardedVideoStartRequestReceivedLocally.Raise();
}

void QorAdController::OnQorAdRewardedVideoFinished(const std::string& reason, AdUserResult result,
                                                   const RewardedVideoParameters& parameters) {
  if (_rewardedVideoStopwatch) {
    Stopwatch& watch = *_rewardedVideoStopwatch;
    _log.Debug("Next interstitial date adjust stopwatch is paused!", "RewardedVideoFinished");
    // The running span is added once and the watch stopped, so elapsed holds the length of the
    // video in real seconds.
    if (watch.running) {
      watch.elapsed += RealNow() - watch.startedAt;
      watch.running = false;
    }
    _log.Debug("Duration of the rewarded ad is: " + RemoteValueText::FormatDouble(watch.elapsed),
               "RewardedVideoFinished");
    _log.Debug("Interstitial date before adjustment: " + Date(_nextInterstitalDate), "RewardedVideoFinished");
    // Time spent on the rewarded video does not use up the cooldown, whatever the result was. If
    // an interstitial was due in 20 s when a 30 s video began, it is 10 s overdue at the end, and
    // adding 30 makes it due in 20 s again.
    _nextInterstitalDate += SecondsToTicks(watch.elapsed);
    _log.Debug("Adjusted interstitial date is: " + Date(_nextInterstitalDate), "RewardedVideoFinished");
  }
  RewardedVideoFinished.Raise(reason, result, parameters);
}

}  // namespace airport
