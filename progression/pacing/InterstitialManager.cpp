/*
 * Decides on a timer whether play may be interrupted, and holds the game still while a full-screen
 * ad runs. Each turn first passes the shared conditions in MayOffer, then CheckTurn picks one kind
 * of offer by the remote switches. Flags set by events keep turns from overlapping: an open offer
 * popup, a start attempt still pending, a pause set by a screen. CheckInterstitialAds is a second
 * way in, called after player actions, and it does not pass through MayOffer.
 */
#include "progression/pacing/InterstitialManager.h"

#include <string>
#include <string_view>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/GameConfig.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/pacing/NewInterstitialDaySystemManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "services/ads/QorAdController.h"
#include "services/gm/QorGmControllerBase.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// Delays below this clear the pause without a tween: 0 and 0.04 act at once, 0.05 itself is
// scheduled.
constexpr float kImmediateResume = 0.05f;
/// What holds the game still while an interstitial or a rewarded video plays.
constexpr std::string_view kAdPlaying = "fullScreenAd";

bool IsFullScreen(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::RewardedVideo; }

PlayerMovementController* PlayerMovement() {
  PlayerController* player = PlayerController::Find();
  return player != nullptr ? player->GetPlayerMovementController() : nullptr;
}

}  // namespace

// These subscriptions are not tied to OnEnable and OnDisable, so the popup and pending-start flags
// stay right while the manager is disabled. AdFinished therefore has two handlers here: this one
// clears the pending flag, and the one added in OnEnable resumes the game.
void InterstitialManager::OnAwake() {
  NewInterstitialPopup::InterstitialPopUpClosed.Add(*this, &InterstitialManager::OnOfferPopupClosed);
  NewInterstitialDaySystemPopup::InterstitialPopUpClosed.Add(*this, &InterstitialManager::OnOfferPopupClosed);
  QorAdController::InterstitialStartAttempted.Add(*this, &InterstitialManager::OnInterstitialStartAttempted);
  QorAdController::AdFinished.Add(*this, &InterstitialManager::OnAnyAdFinished);
}

void InterstitialManager::OnEnable() {
  QorAdController::AdStarted.Add(*this, &InterstitialManager::OnAdStarted);
  QorAdController::AdFinished.Add(*this, &InterstitialManager::OnAdFinished);
}

void InterstitialManager::OnDisable() {
  QorAdController::AdStarted.Remove(*this, &InterstitialManager::OnAdStarted);
  QorAdController::AdFinished.Remove(*this, &InterstitialManager::OnAdFinished);
}

void InterstitialManager::Start() {
  // Stored once for CheckInterstitialAds; CheckTurn reads the switch afresh on each turn.
  _interstitialLandSystem = GameConfig::NewInterstitialLandSystemEnabled();
  engine::Handle<InterstitialManager> self(this);
  // The callback may come after the manager is destroyed, so it goes through a handle.
  QorGmControllerBase::DoAfterInitialized([self] {
    if (InterstitialManager* pacing = self.Get()) pacing->StartCheck();
  });
}

void InterstitialManager::StartCheck() {
  // An inactive object starts no routine, and the flag keeps a repeated call from adding a second
  // loop.
  if (_checkStarted || !GetGameObject().ActiveInHierarchy()) return;
  _checkStarted = true;
  StartCoroutine(CheckRoutine(this, GameConfig::InterstitialCheckInterval()));
}

engine::Routine InterstitialManager::CheckRoutine(engine::Handle<InterstitialManager> self, double interval) {
  // One wait, of game time, for every turn: an ad that holds the time scale at 0 holds the check.
  const engine::TimedWait wait = engine::WaitForSeconds(interval);
  while (true) {
    co_yield wait;
    // Looked up again after each wait, since the manager may be gone by then.
    if (InterstitialManager* pacing = self.Get()) pacing->CheckTurn();
  }
}

// One failed condition skips the whole turn, and the next try comes a full interval later. A true
// result also means that Nav::Popup() was not null, which CheckTurn relies on when it uses the
// popup manager without a test.
bool InterstitialManager::MayOffer() const {
  const PopupManager* popups = Nav::Popup();
  if (popups == nullptr || !popups->IsQueueStackEmpty()) return false;
  if (dynamic_cast<const NewInterstitialPopup*>(popups->ActivePopupView()) != nullptr) return false;
  const QorAdController* ads = QorAdController::BoundInstance();
  if (ads == nullptr || ads->IsInterstitialInCooldown()) return false;
  if (_isPaused) return false;
  if (!InternetConnectionController::HasConnection()) return false;
  if (_tryingToStartAd) return false;
  if (const InterstitialChestManager* chest = InterstitialChestManager::BoundInstance();
      chest != nullptr && chest->IsPlaying)
    return false;
  return !VIPMiniGameManager::InProgress;
}

// The switches are tried in a fixed order and the first one that is on ends the turn, even when
// its popup is already open. With both popup systems on, the day popup is not registered from
// here.
void InterstitialManager::CheckTurn() {
  if (!MayOffer()) return;
  if (GameConfig::NewInterstitialSystemEnabled()) {
    if (_isPopupOpen) return;
    // Set before registering, so later turns do not queue the same offer again; the popup's closed
    // notice clears it.
    _isPopupOpen = true;
    GetWorld().GetLog().Info("Registering Popup!");
    Nav::Popup()->Register(NewInterstitialPopup::kContentType, NavigationType::Stack);
    return;
  }
  if (GameConfig::NewInterstitialDaySystemEnabled()) {
    if (_isPopupOpen) return;
    _isPopupOpen = true;
    GetWorld().GetLog().Info("Registering Popup!");
    if (NewInterstitialDaySystemManager* day = NewInterstitialDaySystemManager::Instance()) day->RegisterPopup();
    return;
  }
  // With this switch on, the timer starts no ads of its own; they come from CheckInterstitialAds.
  if (GameConfig::NewInterstitialLandSystemEnabled()) return;
  QorAdController* ads = QorAdController::BoundInstance();
  if (ads == nullptr || !ads->IsForcedAdsActive()) return;
  if (!IsInterstitialChestSystemEnabled()) {
    StartInterstitial();
    return;
  }
  // Stricter than MayOffer, which looks at the queue and at one popup type: here any active popup
  // blocks the drop. The ad must also be loaded already, because the chest falls and the camera
  // zooms before it is requested.
  if (Nav::Popup()->ActivePopupView() != nullptr || !ads->IsInterstitialReady()) return;
  const PlayerController* player = PlayerController::Find();
  // A player at work is left alone this turn.
  if (player != nullptr && player->IsWorking()) return;
  // A level without a chest (none placed yet) drops none.
  if (InterstitialChestManager* chest = InterstitialChestManager::BoundInstance()) chest->StartInterstitialChest();
}

void InterstitialManager::OnAnyAdFinished(AdFormat format, AdUserResult result) {
  (void)format;
  (void)result;
  // The end of an ad of any format clears the flag. While it is set, MayOffer refuses every turn.
  _tryingToStartAd = false;
}

void InterstitialManager::OnAdStarted(AdFormat format) {
  engine::World& world = GetWorld();
  _log.Debug("Last rewarded start date: " + engine::DateTime::FormatGeneral(world.Clock().UtcNow()));
  // Other formats leave the player and the time scale as they are.
  if (!IsFullScreen(format)) return;
  _log.Debug("Game paused for " + std::string(AdFormatExtensions::Name(format)));
  if (PlayerMovementController* movement = PlayerMovement()) movement->SetSpeed(0, 0);
  // OnAdFinished has to release with the same key, or the time scale stays held.
  TimeScaleArbiter::Hold(kAdPlaying);
}

void InterstitialManager::OnAdFinished(AdFormat format, AdUserResult result) {
  engine::World& world = GetWorld();
  _log.Debug("Last rewarded finished date: " + engine::DateTime::FormatGeneral(world.Clock().UtcNow()));
  // Mirrors the test in OnAdStarted, so a format that held nothing releases nothing.
  if (!IsFullScreen(format)) return;
  _log.Debug("Game resume after " + std::string(AdFormatExtensions::Name(format)) + "which resulted " +
             std::string(AdUserResultName(result)));
  if (PlayerMovementController* movement = PlayerMovement()) movement->ResetSpeed(0);
  // The game runs again only when nothing else holds it (the no-internet popup, the social cover).
  TimeScaleArbiter::Release(kAdPlaying);
}

void InterstitialManager::KillPendingResume() {
  _cooldownTween.Kill();
  _cooldownTween = {};
}

void InterstitialManager::Pause() {
  // A resume scheduled earlier would otherwise undo this pause: after Resume(3) and a Pause one
  // second later, the pacing would run again two seconds after that.
  KillPendingResume();
  _isPaused = true;
}

void InterstitialManager::Resume(float delay) {
  // The latest call wins: a new delay replaces the one still running rather than adding to it.
  KillPendingResume();
  if (delay < kImmediateResume) {
    _isPaused = false;
    return;
  }
  engine::Handle<InterstitialManager> self(this);
  _cooldownTween = engine::TweenSystem::Of(GetWorld()).DelayedCall(delay, [self] {
    if (InterstitialManager* pacing = self.Get()) pacing->_isPaused = false;
  });
}

void InterstitialManager::CheckInterstitialAds() {
  // Uses the value stored in Start, so a switch changed later has no effect here.
  if (!_interstitialLandSystem) return;
  const QorAdController* ads = QorAdController::Instance();
  if (ads == nullptr || ads->IsInterstitialInCooldown()) return;
  // The device's own reachability, not the connectivity watcher's last ping.
  engine::World& world = GetWorld();
  const engine::Reachability* network = world.GetSystem<engine::Reachability>();
  // Adds the reachability system to the world on first use if none is there yet.
  if (network == nullptr) network = &world.AddSystem<engine::Reachability>();
  if (network->Current() == engine::NetworkReachability::NotReachable) return;
  StartInterstitial();
}

void InterstitialManager::StartInterstitial() {
  // Stops both the timed interstitial and the one after a player action, since both come through
  // here. The chest asks the ads layer itself and does not pass this test.
  if (GameConfig::NoInterstitialSystemEnabledAndroid()) return;
  if (QorAdController* ads = QorAdController::Instance()) (void)ads->StartInterstitial();
}

bool InterstitialManager::IsInterstitialChestSystemEnabled() {
  return GameConfig::InterstitialChestSystemEnabledAndroid();
}

}  // namespace airport
