// The ads mediation wrapper: start, keys, formats, rewarded flow, impressions.
#include "services/ads/QorAd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsMediationSdk.h"
#include "foundation/connectivity/DeviceUtility.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "services/ads/AdSdks.h"
#include "services/ads/AdSessionReporting.h"
#include "services/ads/QorAdKeySettingsSystem.h"
#include "services/gm/GmPlatform.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

std::string_view AdNetworkResultName(AdNetworkResult result) {
  switch (result) {
    case AdNetworkResult::Fill: return "Fill";
    case AdNetworkResult::NoFill: return "NoFill";
    case AdNetworkResult::Fail: return "Fail";
  }
  // Reached only by a value that matches no case, for example one cast from an integer; it reads
  // as a failure instead of running off the end of the function.
  return "Fail";
}

std::string_view AdUserResultName(AdUserResult result) {
  switch (result) {
    case AdUserResult::Watched: return "Watched";
    case AdUserResult::Aborted: return "Aborted";
    case AdUserResult::NotAvailable: return "NotAvailable";
    case AdUserResult::Error: return "Error";
  }
  return "Error";
}

std::string_view AdEnvironmentName(AdEnvironment environment) {
  switch (environment) {
    case AdEnvironment::Test: return "Test";
    case AdEnvironment::Production: return "Production";
  }
  // A value that matches no case reads as Production, which is also the default of _adEnvironment.
  return "Production";
}

namespace {

std::string Bool(bool v) { return std::string(RemoteValueText::FormatBool(v)); }

// Takes its argument by value, so the caller's string keeps its case. The lambda receives unsigned
// char because std::tolower is undefined for negative char values, which bytes above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The single code fills both the Code and the ErrorCode field: description "x" with code 509 gives
// "Warning! Description: x, Code: 509, ErrorCode: 509".
std::string ErrorLine(const engine::AdError& error) {
  const std::string code = std::to_string(error.code);
  return "Warning! Description: " + error.description + ", Code: " + code + ", ErrorCode: " + code;
}

}  // namespace

QorAd::~QorAd() = default;

void QorAd::ResetStatics() { ImpressionTracked.Clear(); }

double QorAd::BannerRetryDelay(int failures) {
  // The sum is done in double, so a large count cannot overflow an int. One failure gives 10 s and
  // five give 30 s; from there the clamp holds it, and a count of zero or less gives 5 s.
  const double delay = 5.0 * failures + 5.0;
  return std::clamp(delay, 5.0, 30.0);
}

// Visits the members listed as scene data in the header and nothing else. Runtime state such as
// the chosen app key, the enabled flags and the connections stays out.
void QorAd::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_adEnvironment", _adEnvironment);
  engine::Field(v, "_adUnitKeys", _adUnitKeys);
  engine::Field(v, "_networkConfig", _networkConfig);
  engine::Field(v, "GDPR", GDPR);
  engine::Field(v, "CCPA", CCPA);
  engine::Field(v, "_bannerAdSettings", _bannerAdSettings);
  engine::Field(v, "_rewardedVideoAdSettings", _rewardedVideoAdSettings);
  engine::Field(v, "_lastSavedConfig", _lastSavedConfig);
}

// The mediation SDK is looked up on first use and the pointer is kept for later calls, so methods
// that run before Initialize can use it too.
engine::AdsMediationSdk& QorAd::Sdk() {
  if (sdk_ == nullptr) sdk_ = AdSdks::Mediation();
  return *sdk_;
}

// Callers get the live wrapper as the argument of fn and should use that instead of capturing
// this. The handle is resolved when the timer fires, so a wrapper destroyed meanwhile simply drops
// the call.
void QorAd::After(double seconds, std::function<void(QorAd&)> fn) {
  engine::Handle<QorAd> self(this);
  CoroutineController::DoAfterGivenTime(seconds, [self, fn = std::move(fn)] {
    if (QorAd* ad = self.Get()) fn(*ad);
  });
}

// ---- creation and start -----------------------------------------------------------------------

void QorAd::OnAwake() {
  GetWorld().DontDestroyOnLoad(GetGameObject());
  InternetConnectionController::Initialize();
}

void QorAd::OnApplicationPause(bool paused) { Sdk().OnApplicationPause(paused); }

void QorAd::OnDestroy() {
  // The rewarded wait listens to this object's own AdRequestResult, while the other connections
  // listen to the SDK and the connection controller.
  impressionHandler_.Disconnect();
  connectionStatusHandler_.Disconnect();
  rewardedWaitHandler_.Disconnect();
  // Every format's callbacks go, enabled or not, so none reaches a destroyed wrapper.
  bannerHandlers_.clear();
  interstitialHandlers_.clear();
  rewardedHandlers_.clear();
}

// The flags change at once, but loading waits for a connection and then for a consent.
// LoadActiveAds reads the flags only at that point, so a RemoveAds made in between is respected.
void QorAd::ToggleAds(bool enableBanner, bool enableInterstitial, bool enableRewardedVideo) {
  _isBannerEnabled = enableBanner;
  _isInterstitialEnabled = enableInterstitial;
  _isRewardedVideoEnabled = enableRewardedVideo;
  engine::Handle<QorAd> self(this);
  InternetConnectionController::DoAfterConnectionAvailable([self] {
    QorAd* ad = self.Get();
    if (ad == nullptr) return;
    // This inner step is kept by the consent gate and runs again on each later SetConsent.
    // Initialize returns early the second time, and LoadActiveAds skips formats it has already set
    // up. The handle is resolved again here because the wrapper may be gone by then.
    ad->HandleConsent([self] {
      if (QorAd* a = self.Get()) {
        a->Initialize();
        a->LoadActiveAds();
      }
    });
  });
}

// The order matters: PopulateKeys fills _appKey, which InitializeMediation hands to the SDK, and
// only then does OnSdkInitializedEvent release the actions queued by DoAfterInitialized.
void QorAd::Initialize() {
  if (_isInitialized) return;
  PopulateKeys();
  InitializeMediation();
  OnSdkInitializedEvent();
  connectionStatusHandler_ = InternetConnectionController::StatusChanged().Add(
      *this, [this](bool status) { OnConnectionStatusChanged(status); });
  Sdk().SetUserId(DeviceUtility::DeviceUniqueId(GmPreferences::Plain()));
}

void QorAd::PopulateKeys() {
  const std::string bundle = GmPlatform::PackageIdentifier();
  // The app's configuration wins over the scene's keys, environment by environment.
  const QorAdKeySettingsSystem* configured = GetWorld().GetSystem<QorAdKeySettingsSystem>();
  // Both sources are searched by the app's package identifier. Either entry may be missing; the
  // lookup gives up here only when neither has the bundle.
  const PlatformSettings* configuredEntry = configured != nullptr ? configured->Keys().Find(bundle) : nullptr;
  const PlatformSettings* sceneEntry = _adUnitKeys.Find(bundle);
  if (configuredEntry == nullptr && sceneEntry == nullptr) {
    Log.Warning("Bundle id does NOT exist in Ad Settings! Skip Initialization...", "PopulateKeys");
    return;
  }
  const char* platformName = "";
  // Lets a missing entry pass through as null, so the two lookups below need no separate check.
  // Any kind but Android selects the iOS keys, which is enough because Other has returned before
  // the first use.
  auto platformsOf = [](const PlatformSettings* entry, GmPlatform::Kind kind) -> const Platforms* {
    if (entry == nullptr) return nullptr;
    return kind == GmPlatform::Kind::Android ? &entry->Android : &entry->IOS;
  };
  const GmPlatform::Kind kind = GmPlatform::Platform();
  switch (kind) {
    case GmPlatform::Kind::Android: platformName = "Android"; break;
    case GmPlatform::Kind::IPhone: platformName = "IOS"; break;
    case GmPlatform::Kind::Other:
      Log.Error("The environment of the ad keys is undefined on this platform!", "PopulateKeys");
      return;
  }
  // The fallback works per environment, not per bundle: if the configuration knows the bundle but
  // has no unit for _adEnvironment, say Test, the scene's Test unit is used.
  const AdUnit* unit = nullptr;
  if (const Platforms* p = platformsOf(configuredEntry, kind)) unit = p->Find(_adEnvironment);
  if (unit == nullptr) {
    if (const Platforms* p = platformsOf(sceneEntry, kind)) unit = p->Find(_adEnvironment);
  }
  if (unit == nullptr) {
    Log.Error(std::string(AdEnvironmentName(_adEnvironment)) + " environment does NOT exist in " + platformName +
                  " for " + bundle + " bundle! Check QorvaneAd settings.",
              "PopulateKeys");
    return;
  }
  _adUnit = *unit;
  _appKey = unit->GameId;
}

void QorAd::InitializeMediation() {
  engine::AdsMediationSdk& sdk = Sdk();
  // Rewarded video and interstitial are initialised whatever the enabled flags say. Initialize
  // does its work only once, while a later ToggleAds can still enable a format that is off now.
  if (!_bannerAdSettings.DisableBannerInitialization()) sdk.Init(_appKey, engine::AdUnitType::Banner);
  sdk.Init(_appKey, engine::AdUnitType::RewardedVideo);
  sdk.Init(_appKey, engine::AdUnitType::Interstitial);
  sdk.SetAdaptersDebug(false);
  // One subscription serves the impressions of all formats; OnImpressionTracked tells them apart
  // by the ad unit in the data.
  impressionHandler_ =
      sdk.ImpressionDataReady.Add(*this, [this](const engine::AdImpressionData& data) { OnImpressionTracked(data); });
}

void QorAd::OnSdkInitializedEvent() {
  // The app key stays out of the log.
  Log.Info("The mediation SDK has been initialized.", "OnSdkInitializedEvent");
  // Set before the event is raised, so a handler that calls DoAfterInitialized runs its action
  // immediately instead of queueing it on an event that has already fired.
  _isInitialized = true;
  _initialized.Raise();
}

// Runs the action inside this call when already initialised, otherwise once when _initialized is
// raised. Callers must cope with both timings.
void QorAd::DoAfterInitialized(std::function<void()> action) {
  if (_isInitialized) {
    action();
    return;
  }
  // The connection exists only after Add returns, yet the handler needs it to remove itself.
  // Sharing it through a pointer lets the handler see the value assigned afterwards.
  auto connection = std::make_shared<engine::Connection>();
  *connection = _initialized.Add(*this, [connection, action = std::move(action)] {
    connection->Disconnect();
    action();
  });
}

// Each format has its own initialized flag, so repeated calls neither subscribe twice nor load
// twice, and a format enabled later is still picked up. Handlers are connected before the load
// request, so its outcome has a listener.
void QorAd::LoadActiveAds() {
  engine::AdsMediationSdk& sdk = Sdk();
  if (_isBannerEnabled && !_bannerInitialized) {
    _bannerInitialized = true;
    bannerHandlers_.emplace_back(sdk.BannerLoaded.Add(*this, [this] { OnBannerLoaded(); }));
    bannerHandlers_.emplace_back(
        sdk.BannerLoadFailed.Add(*this, [this](const engine::AdError& e) { OnBannerFailed(e); }));
    // With banner initialisation disabled no load is requested; the call only records that no
    // banner is wanted.
    if (_bannerAdSettings.DisableBannerInitialization()) {
      ToggleBannerVisibility(false);
    } else {
      LoadBanner();
    }
  }
  if (_isInterstitialEnabled && !_interstitialInitialized) {
    _interstitialInitialized = true;
    interstitialHandlers_.emplace_back(sdk.InterstitialReady.Add(*this, [this] { OnInterstitialLoaded(); }));
    interstitialHandlers_.emplace_back(
        sdk.InterstitialLoadFailed.Add(*this, [this](const engine::AdError& e) { OnInterstitialFailed(e); }));
    interstitialHandlers_.emplace_back(sdk.InterstitialShowSucceeded.Add(*this, [this] { OnInterstitialShown(); }));
    interstitialHandlers_.emplace_back(
        sdk.InterstitialShowFailed.Add(*this, [this](const engine::AdError& e) { InterstitialAdShowFailedEvent(e); }));
    interstitialHandlers_.emplace_back(sdk.InterstitialClosed.Add(*this, [this] { OnInterstitialDismissed(); }));
    sdk.LoadInterstitial();
  }
  // No load call follows here, unlike the other two formats: the SDK fills rewarded videos by
  // itself and reports it through RewardedVideoAvailabilityChanged.
  if (_isRewardedVideoEnabled && !_rewardedInitialized) {
    _rewardedInitialized = true;
    rewardedHandlers_.emplace_back(sdk.RewardedVideoOpened.Add(*this, [this] { OnRewardedVideoShown(); }));
    rewardedHandlers_.emplace_back(
        sdk.RewardedVideoAvailabilityChanged.Add(*this, [this](bool a) { OnRewardedVideoAvailabilityChanged(a); }));
    rewardedHandlers_.emplace_back(sdk.RewardedVideoClosed.Add(*this, [this] { OnRewardedVideoClosed(); }));
    rewardedHandlers_.emplace_back(
        sdk.RewardedVideoShowFailed.Add(*this, [this](const engine::AdError& e) { OnRewardedVideoFailedToPlay(e); }));
    rewardedHandlers_.emplace_back(
        sdk.RewardedVideoClicked.Add(*this, [this](const std::string& p) { OnRewardedVideoClicked(p); }));
    rewardedHandlers_.emplace_back(
        sdk.RewardedVideoRewarded.Add(*this, [this](const std::string& p) { OnVideoReceivedReward(p); }));
  }
}

// Arguments mean "remove", so each flag is set to the opposite, and a false argument enables its
// format rather than leaving it alone. RemoveAds(true, false, false) turns banners off and the
// other two on.
void QorAd::RemoveAds(bool banner, bool interstitial, bool rewardedVideo) {
  Log.Debug("Banner: " + Bool(banner) + " Interstitial: " + Bool(interstitial) + " Rewarded: " + Bool(rewardedVideo),
            "RemoveAds");
  _isBannerEnabled = !banner;
  _isInterstitialEnabled = !interstitial;
  _isRewardedVideoEnabled = !rewardedVideo;
  if (banner) ToggleBannerVisibility(false);
}

void QorAd::DisableAllAds() {
  Log.Debug("Disable All Ads", "DisableAllAds");
  RemoveAds(true, true, true);
}

// ---- banner -----------------------------------------------------------------------------------

void QorAd::LoadBanner() { Sdk().LoadBanner(engine::BannerSize{}, engine::BannerPosition::Bottom); }

void QorAd::StartBannerAd() {
  // The enabled and loaded flags are read when the action runs, which may be long after the call,
  // so the banner follows the state at that moment.
  DoAfterInitialized([self = engine::Handle<QorAd>(this)] {
    QorAd* ad = self.Get();
    if (ad == nullptr) return;
    if (!ad->_isBannerEnabled) {
      ad->Log.Warning("Banners are DISABLED", "StartBannerAd");
    } else if (ad->_isBannerLoaded) {
      ad->Log.Debug("Show Banner", "StartBannerAd");
      ad->ShowBanner();
    } else {
      ad->Log.Warning("Banner is NOT available yet!", "StartBannerAd");
      // OnBannerLoaded reads this flag and leaves the new banner on screen instead of hiding it.
      ad->_showBannerOnLoad = true;
    }
  });
}

void QorAd::ShowBanner() {
  Sdk().DisplayBanner();
  IsBannerVisible = true;
  BannerVisibilityStateChanged.Raise(true);
}

void QorAd::HideBanner() {
  Sdk().HideBanner();
  IsBannerVisible = false;
  BannerVisibilityStateChanged.Raise(false);
}

void QorAd::ToggleBannerVisibility(bool show) {
  Log.Debug("Toggle Banner: " + Bool(show), "ToggleBannerVisibility");
  // Only showing is refused for a disabled banner. Hiding must still work, since RemoveAds clears
  // the enabled flag before it calls this method.
  if (show && !_isBannerEnabled) {
    Log.Warning("Banner is disabled", "ToggleBannerVisibility");
    return;
  }
  // Recorded before the loaded check, so a request made too early still decides what
  // OnBannerLoaded does with the banner when it arrives.
  _showBannerOnLoad = show;
  if (!_isBannerLoaded) {
    Log.Debug("Banner is NOT available yet!", "ToggleBannerVisibility");
    return;
  }
  if (show) {
    Log.Debug("Show Banner", "ToggleBannerVisibility");
    ShowBanner();
  } else {
    Log.Debug("Hide Banner!", "ToggleBannerVisibility");
    HideBanner();
  }
}

void QorAd::OnBannerLoaded() {
  Log.Info("Banner has been loaded", "OnBannerLoaded");
  // Must be set before the hide below, because ToggleBannerVisibility returns early while no
  // banner counts as loaded. Resetting the count makes the next failure start again at a 10 s
  // delay.
  _isBannerLoaded = true;
  _bannerFailCount = 0;
  if (_showBannerOnLoad) {
    // The SDK shows a banner that has just loaded.
    IsBannerVisible = true;
  } else {
    Log.Info("Hide Banner", "OnBannerLoaded");
    ToggleBannerVisibility(false);
  }
  AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
}

void QorAd::OnBannerFailed(const engine::AdError& error) {
  if (_bannerAdSettings.DisableBannerInitialization()) return;
  Log.Warning(ErrorLine(error), "OnBannerFailed");
  _isBannerLoaded = false;
  // Counted before the delay is computed, so the first failure in a row passes 1 and waits 10 s,
  // not 5 s.
  ++_bannerFailCount;
  After(BannerRetryDelay(_bannerFailCount), [](QorAd& ad) { ad.LoadBanner(); });
  // Codes listed in _noFillErrors, 509 and 606 by default, are reported as NoFill; any other code,
  // such as 510, is reported as Fail. The retry is the same for both.
  const bool noFill = std::find(_noFillErrors.begin(), _noFillErrors.end(), error.code) != _noFillErrors.end();
  AdRequestResult.Raise(AdFormat::Banner, noFill ? AdNetworkResult::NoFill : AdNetworkResult::Fail);
}

// ---- interstitial -----------------------------------------------------------------------------

bool QorAd::IsInterstitialReady() { return Sdk().IsInterstitialReady(); }

void QorAd::OnInterstitialLoaded() {
  Log.Info("Interstitial has been loaded", "OnInterstitialLoaded");
  AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill);
}

void QorAd::OnInterstitialFailed(const engine::AdError& error) {
  Log.Warning(ErrorLine(error), "OnInterstitialFailed");
  // A fixed delay, unlike the banner's growing one: every failed load asks again after 5 s.
  After(5.0, [](QorAd& ad) { ad.Sdk().LoadInterstitial(); });
  const bool noFill = std::find(_noFillErrors.begin(), _noFillErrors.end(), error.code) != _noFillErrors.end();
  AdRequestResult.Raise(AdFormat::Interstitial, noFill ? AdNetworkResult::NoFill : AdNetworkResult::Fail);
}

bool QorAd::StartInterstitialAd() {
  if (!_isInterstitialEnabled) {
    Log.Warning("Interstitials are DISABLED", "StartInterstitialAd");
    return false;
  }
  engine::AdsMediationSdk& sdk = Sdk();
  if (sdk.IsInterstitialReady()) InterstitialStartAttempted.Raise();
  // Asked a second time because handlers of InterstitialStartAttempted have run since the first
  // check and may have changed the answer.
  if (!sdk.IsInterstitialReady()) {
    Log.Warning("Interstitial is NOT available yet!", "StartInterstitialAd");
    return false;
  }
  engine::Handle<QorAd> self(this);
  // The show happens after this method has returned true, so true means arranged, not shown. A
  // failure at that point is reported through InterstitialAdShowFailedEvent as AdFinished with
  // Error.
  CoroutineController::DoAfterFixedUpdate([self] {
    if (QorAd* ad = self.Get()) ad->Sdk().ShowInterstitial();
  });
  return true;
}

void QorAd::OnInterstitialShown() {
  Log.Info("Interstitial Shown", "OnInterstitialShown");
  // Counted when the ad opens, not when it closes. The reporting object is optional, and without
  // it only the event is raised.
  if (AdSessionReporting* r = QorAdSessionReporting::Get()) r->SaveAdWatched(AdFormat::Interstitial);
  AdStarted.Raise(AdFormat::Interstitial);
}

void QorAd::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  const std::string code = std::to_string(error.code);
  Log.Warning("Description: " + error.description + ", ErrorCode: " + code + ", Code: " + code,
              "InterstitialAdShowFailedEvent");
  // Asks for the next interstitial at once, without the 5 s pause used after a failed load, and
  // before listeners hear that this one has ended.
  Sdk().LoadInterstitial();
  AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Error);
}

// An interstitial has no reward to earn, so every close counts as Watched however early the user
// left.
void QorAd::OnInterstitialDismissed() {
  Log.Info("Interstitial Dismissed", "OnInterstitialDismissed");
  Sdk().LoadInterstitial();
  AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
}

// ---- rewarded video ---------------------------------------------------------------------------

bool QorAd::IsRewardedVideoReady() { return Sdk().IsRewardedVideoAvailable(); }

// Says whether offering a video makes sense, not whether one is loaded; StartRewardedVideo can
// wait for a fill.
bool QorAd::IsRewardedVideoWatchable() const {
  return InternetConnectionController::HasConnection() && _isRewardedVideoEnabled;
}

void QorAd::StartRewardedVideo(std::string reason, RewardedVideoParameters parameters) {
  // A request refused here gets no AdFinished, so callers that wait for an answer should check
  // IsRewardedVideoEnabled first.
  if (!_isRewardedVideoEnabled) {
    Log.Warning("Rewarded Video is disabled", "StartRewardedVideo");
    return;
  }
  RewardedAttempted.Raise();
  if (rewardedRequestInFlight_) {
    // One video at a time: the request on its way keeps its reason, parameters and outcome, and
    // this one gets its own answer instead of a second show.
    Log.Warning("A rewarded video is already on its way; this request ends with Error.", "StartRewardedVideo");
    engine::Handle<QorAd> self(this);
    GetWorld().Post([self] {
      if (QorAd* ad = self.Get()) ad->AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Error);
    });
    return;
  }
  // Set before any further event or SDK call, so a handler that asks for another video from inside
  // this one meets the busy branch above and cannot overwrite the reason and parameters.
  rewardedRequestInFlight_ = true;
  _rewardedVideoReason = std::move(reason);
  _rewardedVideoParameters = std::move(parameters);
  engine::AdsMediationSdk& sdk = Sdk();
  if (sdk.IsRewardedVideoAvailable()) {
    RewardedVideoStartRequestReceivedLocally.Raise();
    sdk.ShowRewardedVideo();
  } else {
    WaitForRewardedVideo();
    Log.Debug("Rewarded Video is NOT available yet!", "StartRewardedVideo");
  }
}

void QorAd::WaitForRewardedVideo() {
  Log.Debug("Waiting for rewarded video to fill", "WaitForRewardedVideo");
  _isWaitingForRewardedVideo = true;
  StartedToWaitForRewardedVideo.Raise();
  // Example: wait 1 starts at 0 s and is filled at 2 s, then wait 2 starts at 4 s. The first timer
  // fires at 5 s, finds 1 against the current 2 and does nothing; wait 2 keeps its full time until
  // 9 s.
  const std::uint64_t waitId = ++rewardedWaitId_;
  After(_rewardedVideoWaitTimeout, [waitId](QorAd& ad) {
    // Only the wait this timer belongs to may time out.
    if (waitId != ad.rewardedWaitId_ || !ad._isWaitingForRewardedVideo) return;
    ad._isWaitingForRewardedVideo = false;
    ad.OnVideoDismissOnFail("Rewarded Video Timeout with " + std::to_string(ad._rewardedVideoWaitTimeout) + " seconds");
  });
  // The availability callback raises AdRequestResult with Fill, and that is how the end of the
  // wait reaches OnAdRequestResult.
  rewardedWaitHandler_ = AdRequestResult.Add(
      *this, [this](AdFormat format, AdNetworkResult result) { OnAdRequestResult(format, result); });
}

void QorAd::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  if (format != AdFormat::RewardedVideo) return;
  // One rewarded result of either kind ends the subscription, so a later fill cannot start a
  // second show. Results of other formats have returned above and leave the wait running.
  rewardedWaitHandler_.Disconnect();
  if (result != AdNetworkResult::Fill) return;
  Log.Debug("Rewarded result is fill.", "OnAdRequestResult");
  // Cleared before the show, so the time-out still pending for this wait finds nothing to end.
  _isWaitingForRewardedVideo = false;
  StoppedToWaitForRewardedVideo.Raise();
  Log.Debug("Showing rewarded video", "OnAdRequestResult");
  Sdk().ShowRewardedVideo();
}

// Finishing comes last on purpose. The NoFill raised first makes OnAdRequestResult drop its
// subscription; if AdFinished went out earlier and its handler started a new wait, that NoFill
// would remove the new wait's subscription instead.
void QorAd::OnVideoDismissOnFail(const std::string& message) {
  Log.Debug("Dismiss fail error: " + message, "OnVideoDismissOnFail");
  AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::NoFill);
  RewardedVideoWatchableStateChanged.Raise(IsRewardedVideoWatchable());
  FinishRewarded(AdUserResult::NotAvailable);
}

void QorAd::FinishRewarded(AdUserResult result) {
  // Cleared before the event, so a handler of AdFinished can start the next video straight away
  // instead of being answered with Error.
  rewardedRequestInFlight_ = false;
  AdFinished.Raise(AdFormat::RewardedVideo, result);
}

void QorAd::OnRewardedVideoAvailabilityChanged(bool available) {
  Log.Info("OnRewardedVideoAvailabilityChanged. IsAvailable: " + Bool(available), "OnRewardedVideoLoaded");
  // Only a gain is passed on. Losing availability is logged but raises no result, so a running
  // wait goes on until a fill or its time-out.
  if (available) AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fill);
}

void QorAd::OnRewardedVideoShown() {
  Log.Info("Rewarded Video Shown", "OnRewardedVideoShown");
  if (AdSessionReporting* r = QorAdSessionReporting::Get()) r->SaveAdWatched(AdFormat::RewardedVideo);
  AdStarted.Raise(AdFormat::RewardedVideo);
}

void QorAd::OnVideoReceivedReward(const std::string& placement) {
  (void)placement;
  Log.Info("Rewarded Video Received Reward", "OnVideoReceivedReward");
  // Only noted here; OnRewardedVideoClosed turns it into Watched once its short wait is over.
  _videoWatchedState = true;
}

void QorAd::OnRewardedVideoClicked(const std::string& placement) {
  (void)placement;
  Log.Info("Rewarded Video Clicked", "OnRewardedVideoClicked");
}

void QorAd::OnRewardedVideoClosed() {
  Log.Info("Rewarded Video Closed", "OnRewardedVideoClosed");
  // A reward that arrives within this wait still counts.
  After(0.2, [](QorAd& ad) {
    // The flag is read when the timer fires, not at the close: a reward 0.1 s after the close
    // gives Watched, none within 0.2 s gives Aborted. The request still counts as on its way
    // meanwhile.
    const AdUserResult result = ad._videoWatchedState ? AdUserResult::Watched : AdUserResult::Aborted;
    ad.Log.Debug("Rewarded Video Watch State " + std::string(AdUserResultName(result)), "OnRewardedVideoClosed");
    // Kept aside: a handler of AdFinished may already make the next request.
    const std::string reason = ad._rewardedVideoReason;
    const RewardedVideoParameters parameters = ad._rewardedVideoParameters;
    // Reset before the events go out, so the next video starts without this one's reward.
    ad._videoWatchedState = false;
    ad.FinishRewarded(result);
    // Uses the copies, because a request started by an AdFinished handler has already replaced the
    // members.
    ad.RewardedVideoFinished.Raise(reason, result, parameters);
  });
}

void QorAd::OnRewardedVideoFailedToPlay(const engine::AdError& error) {
  Log.Warning(ErrorLine(error), "OnRewardedVideoFailedToPlay");
  // Drops any reward noted so far, so it cannot turn a later aborted video into a watched one.
  _videoWatchedState = false;
  Log.Debug("Enqueue rewarded video", "OnRewardedVideoFailedToPlay");
  FinishRewarded(AdUserResult::Error);
}

// ---- impressions and connection ---------------------------------------------------------------

void QorAd::OnImpressionTracked(const engine::AdImpressionData& data) {
  double revenue = 0;
  if (data.revenue) {
    Log.Debug("Setting Revenue!", "OnImpressionTracked");
    // NaN, infinite and negative amounts count as 0, so one bad report cannot spoil the running
    // totals. A missing revenue is 0 as well, without the warning.
    if (std::isfinite(*data.revenue) && *data.revenue >= 0) {
      revenue = *data.revenue;
    } else {
      Log.Warning("The impression's revenue is not a usable amount; it counts as 0.", "OnImpressionTracked");
    }
  }
  // Raised before the checks below, so subscribers also receive impressions with an empty ad unit
  // or network, which the session reporting skips.
  ImpressionTracked.Raise(QorImpressionData(data.adUnit, data.adNetwork, revenue, "USD", data.instanceName,
                                            data.country, data.placement, data.encryptedCPM));
  Log.Debug("Impression Data: " + data.ToString(), "OnImpressionTracked");
  AdSessionReporting* reporting = QorAdSessionReporting::Get();
  if (data.adUnit.empty()) {
    Log.Warning("AdUnit is NULL or EMPTY!", "OnImpressionTracked");
    return;
  }
  // Banner views are counted from impressions, while interstitials and rewarded videos are counted
  // in their shown callbacks; counting them here too would double them. An empty network still
  // lets the banner count.
  if (data.adUnit == "banner" && reporting != nullptr) reporting->SaveAdWatched(AdFormat::Banner);
  if (data.adNetwork.empty()) {
    Log.Warning("AdNetwork is NULL or EMPTY!", "OnImpressionTracked");
    return;
  }
  std::string network = data.adNetwork;
  // The instance name is compared in lower case, so "Bidding" matches too. A network "abc" is then
  // reported as "abcadvancedbidding", apart from its other impressions.
  if (Lower(data.instanceName).find("bidding") != std::string::npos) network += "advancedbidding";
  if (reporting == nullptr) return;
  AdSessionImpression impression;
  impression.AdNetwork = std::move(network);
  impression.AdUnitFormat = data.adUnit;
  impression.WatchCount = 1;
  // Session reporting receives the revenue multiplied by 10000, here and in the estimate below:
  // 0.0125 becomes 125. ImpressionTracked carries the unscaled amount, so the two must not be
  // mixed.
  impression.AdRevenue = revenue * 10000;
  reporting->SaveAdWatched(impression);
  reporting->UpdateEstimatedAdRevenue(revenue * 10000, AdFormatExtensions::ToAdFormat(data.adUnit));
}

// The state is worked out afresh instead of passing on the status, because the enabled flag counts
// too: a restored connection still raises false while rewarded videos are disabled.
void QorAd::OnConnectionStatusChanged(bool status) {
  (void)status;
  RewardedVideoWatchableStateChanged.Raise(IsRewardedVideoWatchable());
}

}  // namespace airport
