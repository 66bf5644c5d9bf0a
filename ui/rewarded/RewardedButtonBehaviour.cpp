/*
 * Carries a rewarded-video offer from the button press to one AdResulted. StartRewarded numbers
 * the attempt, subscribes to the ads facade and asks for the video; a request result without a
 * fill, the end of the ad or the start time-out then closes it. Each way out drops the
 * subscriptions and sets _attempt to 0 before AdResulted is raised, so an event that arrives later
 * finds nothing to end. The order in StartRewarded matters: callback first, then subscriptions,
 * then the request.
 */
#include "ui/rewarded/RewardedButtonBehaviour.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "playerdata/GameConfig.h"
#include "services/ads/QorAdController.h"
#include "services/gm/QorGmControllerBase.h"
#include "ui/navigation/AdContentTypes.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

constexpr float kMaxStartTimeout = 600.0f;

}  // namespace

RewardedButtonBehaviour::RewardedButtonBehaviour()
    : _rewardedStartTimeout(std::make_unique<RemoteFloat>("rewardedStartTimeout", 5.0f)) {}

// Only the serialized fields are copied. AdResulted, the subscriptions and the attempt number
// start empty, so a copy made during an attempt is idle and has none of the original's listeners.
RewardedButtonBehaviour::RewardedButtonBehaviour(const RewardedButtonBehaviour& other)
    : engine::Component(other),
      _rewardedButton(other._rewardedButton),
      _reason(other._reason),
      _isReusable(other._isReusable),
      _rewardedStartTimeout(std::make_unique<RemoteFloat>("rewardedStartTimeout", 5.0f)) {}

void RewardedButtonBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_rewardedButton", _rewardedButton);
  engine::Field(v, "_reason", _reason);
  engine::Field(v, "_isReusable", _isReusable);
}

void RewardedButtonBehaviour::OnEnable() { ToggleRewardedButton(true); }

void RewardedButtonBehaviour::Start() {
  // Read once here, so Finish keeps using this value even if the setting changes later;
  // RewardedResetsInterstitialCD is read anew at each finish.
  _interstitiallLandSystemEnabled = GameConfig::NewInterstitialLandSystemEnabled();
}

bool RewardedButtonBehaviour::IsInteractable() const {
  engine::Button* button = _rewardedButton.Get();
  return button != nullptr && button->IsInteractable();
}

void RewardedButtonBehaviour::ToggleRewardedButton(bool toggle) {
  if (engine::Button* button = _rewardedButton.Get()) button->SetInteractable(toggle);
}

void RewardedButtonBehaviour::StartRewarded(std::function<void(bool)> connectionCheckCallback, std::string reason) {
  // One attempt at a time: a second press while a video is asked for (a fill wait keeps the
  // button pressable) would subscribe its caller again and pay one video twice.
  if (IsAttemptRunning()) {
    _log.Debug("An attempt is already running; the press is ignored");
    return;
  }
  const bool connected = InternetConnectionController::HasConnection();
  if (!connected) OpenOverlay(CommonContentTypes::NoInternetOverlay);
  // The caller can subscribe to AdResulted inside this callback: it runs before the request, so a
  // result raised during the request still reaches it.
  if (connectionCheckCallback) connectionCheckCallback(connected);
  if (!connected) return;

  _log.Debug("Start Rewarded");
  // The counter is not reset between attempts, so they are numbered 1, 2, 3, while 0 means none is
  // running.
  _attempt = ++_attemptCount;
  _rewardedAdStarted = false;
  _adFinished = QorAdController::AdFinished.Add(*this, &RewardedButtonBehaviour::OnAdFinished);
  _requestResult = QorAdController::AdRequestResult.Add(*this, &RewardedButtonBehaviour::OnAdRequestResult);

  QorAdController* ads = QorAdController::Instance();
  if (ads != nullptr && ads->IsRewardedVideoReady()) {
    ToggleRewardedButton(false);
    _log.Debug("** Waiting for Ad to Start **");
    _adStarted = QorAdController::AdStarted.Add(*this, &RewardedButtonBehaviour::OnAdStarted);
    _pause = QorGmControllerBase::PauseStateChanged.Add(*this, &RewardedButtonBehaviour::OnPauseStateChanged);
    float timeout = *_rewardedStartTimeout;
    // The negated test also catches NaN, which fails this comparison: NaN and -1 both take the
    // default, while 0 is kept.
    if (!(timeout >= 0.0f)) timeout = _rewardedStartTimeout->Default();
    if (timeout > kMaxStartTimeout) timeout = kMaxStartTimeout;
    // The delayed call is not cancelled when the attempt ends, so it carries the attempt's number,
    // and a handle in case the component is gone by then.
    const unsigned attempt = _attempt;
    engine::Handle<RewardedButtonBehaviour> self(this);
    engine::TweenSystem::Of(GetWorld()).DelayedCall(timeout, [self, attempt] {
      if (RewardedButtonBehaviour* b = self.Get()) b->OnStartTimedOut(attempt);
    });
  }
  if (reason.empty()) reason = _reason;
  if (ads != nullptr)
    ads->StartRewarded(reason, {});
  else
    _log.Warning("No ads controller: the attempt waits for an outcome that may never come");
}

void RewardedButtonBehaviour::OnAdStarted(AdFormat format) {
  if (format != AdFormat::RewardedVideo) return;
  _log.Debug("** On Ad Started = TRUE **");
  StopWaitingForStart();
  _rewardedAdStarted = true;
}

void RewardedButtonBehaviour::OnPauseStateChanged(bool paused) {
  // A pause counts as the video's start, just as AdStarted does; the resume is ignored.
  if (!paused) return;
  _rewardedAdStarted = true;
  StopWaitingForStart();
}

void RewardedButtonBehaviour::StopWaitingForStart() {
  _adStarted = engine::ScopedConnection();
  _pause = engine::ScopedConnection();
}

void RewardedButtonBehaviour::OnStartTimedOut(unsigned attempt) {
  // With attempt 2 running, the timer of attempt 1 stops here because 1 differs from 2; with no
  // attempt running it meets 0.
  if (attempt != _attempt || _rewardedAdStarted) return;
  _log.Debug("** Rewarded Ad Did not Started, Aborting **");
  StopWaitingForStart();
  OnAdFinished(AdFormat::RewardedVideo, AdUserResult::Aborted);
}

void RewardedButtonBehaviour::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  if (format != AdFormat::RewardedVideo) return;
  _log.Debug("OnAdRequestResult: " + std::string(AdNetworkResultName(result)));
  _requestResult = engine::ScopedConnection();
  // A fill leaves the attempt open for OnAdFinished or the time-out; other results end it here,
  // without Finish and so without its overlay or cooldown reset.
  if (result == AdNetworkResult::Fill) return;
  ToggleRewardedButton(true);
  _adFinished = engine::ScopedConnection();
  StopWaitingForStart();
  _attempt = 0;
  AdResulted.Raise(false);
}

void RewardedButtonBehaviour::OnAdFinished(AdFormat format, AdUserResult result) {
  if (format != AdFormat::RewardedVideo || _attempt == 0) return;
  _log.Debug("OnAdFinished:" + std::string(AdUserResultName(result)));
  Finish(result);
}

void RewardedButtonBehaviour::Finish(AdUserResult result) {
  _adFinished = engine::ScopedConnection();
  _requestResult = engine::ScopedConnection();
  StopWaitingForStart();
  _attempt = 0;
  const bool watched = result == AdUserResult::Watched;
  // A watched video leaves the button off unless _isReusable is set; after an unwatched one it can
  // be pressed again.
  ToggleRewardedButton(!watched || _isReusable);
  // NotAvailable opens nothing here: AdUiController shows the overlay for it.
  if (result == AdUserResult::Error) OpenOverlay(AdContentTypes::AdsNotReadyOverlay);
  AdResulted.Raise(watched);
  _rewardedAdStarted = false;
  QorAdController* ads = QorAdController::Instance();
  if (ads == nullptr) return;
  if (GameConfig::RewardedResetsInterstitialCD()) ads->ResetInterstitialCooldown();
  if (_interstitiallLandSystemEnabled) ads->ResetInterstitialCooldown();
}

void RewardedButtonBehaviour::OpenOverlay(const char* contentType) {
  OverlayManager* overlays = Nav::Overlay();
  if (overlays == nullptr) {
    _log.Warning(std::string("No overlay manager: ") + contentType + " is not shown");
    return;
  }
  // Refused, with the manager's warning, while another overlay shows.
  (void)overlays->Open(contentType);
}

}  // namespace airport
