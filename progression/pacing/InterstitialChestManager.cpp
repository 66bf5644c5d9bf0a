/*
 * Runs the chest sequence as a chain of callbacks: landing starts the camera zoom, the zoom's end
 * asks for the interstitial, and the ad's end opens the lid, which leads to the payout. IsPlaying
 * guards the chain from the drop until Complete, and _listening marks the part spent waiting for
 * the ad. Where a camera or an ad is not available, the next step is called directly, so the
 * player gets control back in those cases too. Callbacks hold handles rather than raw pointers,
 * since a tween or the camera may finish after the manager is gone.
 */
#include "progression/pacing/InterstitialChestManager.h"

#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "progression/pacing/InterstitialChest.h"
#include "progression/pacing/InterstitialChestMovingCoinsController.h"
#include "services/ads/QorAdController.h"
#include "ui/camera/CameraManager.h"

namespace airport {

namespace {

// Does nothing when there is no player or the player has no trigger.
void ToggleTrigger(bool on) {
  PlayerController* player = PlayerController::Find();
  if (PlayerTrigger* trigger = player != nullptr ? player->GetPlayerTrigger() : nullptr) trigger->ToggleColliderPos(on);
}

void ToggleControl(bool on) {
  if (PlayerController* player = PlayerController::Find()) player->ToggleMovement(on);
}

}  // namespace

// Copies the two content references and nothing else. The copy starts idle, with IsPlaying,
// _listening and _cameraPrepared false, and looks up its own coins in OnAwake.
InterstitialChestManager::InterstitialChestManager(const InterstitialChestManager& other)
    : SingletonBehaviour(other),
      _interstitialChest(other._interstitialChest),
      _interstitialChestVCamFollowTarget(other._interstitialChestVCamFollowTarget) {}

void InterstitialChestManager::OnAwake() {
  _movingCoins = GetWorld().FindObjectOfType<InterstitialChestMovingCoinsController>(true);
  if (InterstitialChestMovingCoinsController* coins = _movingCoins.Get()) coins->Initialize();
  if (InterstitialChest* chest = _interstitialChest.Get()) chest->Initialize();
}

void InterstitialChestManager::Start() {
  // The level's camera rig wakes after the manager (it sits below it), so the chest camera is
  // prepared here.
  if (CameraManager* cameras = CameraManager::Instance()) {
    engine::Handle<InterstitialChestManager> self(this);
    engine::GameObject* target = _interstitialChestVCamFollowTarget.Get();
    cameras->InitializeInterstitialChestVCam(target != nullptr ? &target->GetTransform() : nullptr, [self] {
      if (InterstitialChestManager* manager = self.Get()) manager->OnZoomComplete();
    });
    // OnChestLanded tests this flag, because a camera that was not prepared has no completion
    // callback to continue the sequence.
    _cameraPrepared = true;
  }
  // Hidden after OnAwake has initialised it; StartInterstitialChest shows it again.
  if (InterstitialChest* chest = _interstitialChest.Get()) chest->GetGameObject().SetActive(false);
}

void InterstitialChestManager::StartInterstitialChest() {
  if (IsPlaying) return;
  InterstitialChest* chest = _interstitialChest.Get();
  if (chest == nullptr) {
    _log.Warning("The level's chest is not set: no chest drops.");
    return;
  }
  // Set once a chest is known to exist, so a level without one does not block the pacing.
  IsPlaying = true;
  chest->GetGameObject().SetActive(true);
  ToggleTrigger(false);
  engine::Handle<InterstitialChestManager> self(this);
  chest->StartMotion([self] {
    if (InterstitialChestManager* manager = self.Get()) manager->OnChestLanded();
  });
}

void InterstitialChestManager::OnChestLanded() {
  ToggleControl(false);
  CameraManager* cameras = CameraManager::Instance();
  if (cameras == nullptr || !_cameraPrepared) {
    _log.Warning("No chest camera: the interstitial is asked for at once.");
    // No zoom will report its end here. Without this call IsPlaying would stay true and the
    // player's control would stay off.
    OnZoomComplete();
    return;
  }
  cameras->StartInterstitialChestVCam();
}

void InterstitialChestManager::OnZoomComplete() {
  // Ignores a zoom that ends outside a sequence, and a second one while the ad is awaited.
  if (!IsPlaying || _listening) return;
  QorAdController* ads = QorAdController::Instance();
  // Removing before adding keeps the handler subscribed once at most.
  StopListening();
  QorAdController::AdFinished.Add(*this, &InterstitialChestManager::OnAdFinished);
  // Set before the request, because the ad may finish inside StartInterstitial. OnAdFinished then
  // clears the flag, and the test below does not complete the chest a second time.
  _listening = true;
  const std::string started = ads != nullptr ? ads->StartInterstitial() : std::string("AdFailed");
  // No interstitial starts, so no end comes: the chest goes on as after an aborted one.
  if (started != "AdStarted" && _listening) {
    _log.Debug("No interstitial started (" + started + "): the chest opens.");
    OnAdFinished(AdFormat::Interstitial, AdUserResult::Aborted);
  }
}

void InterstitialChestManager::OnAdFinished(AdFormat format, AdUserResult result) {
  (void)result;
  // The event is shared by all ad formats; the end of a rewarded video, for example, leaves the
  // chest waiting.
  if (format != AdFormat::Interstitial) return;
  StopListening();
  Complete();
}

void InterstitialChestManager::StopListening() {
  QorAdController::AdFinished.Remove(*this, &InterstitialChestManager::OnAdFinished);
  _listening = false;
}

void InterstitialChestManager::Complete() {
  engine::Handle<InterstitialChestManager> self(this);
  if (InterstitialChest* chest = _interstitialChest.Get())
    chest->OpenChest([self] {
      if (InterstitialChestManager* manager = self.Get()) manager->OnChestOpened();
    });
  if (CameraManager* cameras = CameraManager::Instance()) cameras->StopInterstitialChestVCam();
  ToggleTrigger(true);
  ToggleControl(true);
  IsPlaying = false;
}

void InterstitialChestManager::OnChestOpened() {
  if (InterstitialChestMovingCoinsController* coins = _movingCoins.Get()) {
    // The start point is placed before Move, which hands it to the animator.
    coins->SetInitialPos({0, 0});
    coins->Move();
  } else {
    _log.Warning("No chest coins in the scene: the chest pays nothing.");
  }
  InterstitialChest* chest = _interstitialChest.Get();
  if (chest == nullptr) return;
  chest->StartTextAnimation();
  engine::Handle<InterstitialChest> hide(chest);
  // Counted from the opened lid: with 0.5 s for the lid, the chest hides about 3 s after the ad
  // ends. Hiding it also hides the banner, through the chest's OnDisable.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kShownAfterOpening, [hide] {
    if (InterstitialChest* c = hide.Get()) c->GetGameObject().SetActive(false);
  });
}

// The ad event is static and outlives the manager, so the subscription has to go with it.
void InterstitialChestManager::OnDestroy() { StopListening(); }

void InterstitialChestManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_interstitialChest", _interstitialChest);
  engine::Field(v, "_interstitialChestVCamFollowTarget", _interstitialChestVCamFollowTarget);
}

}  // namespace airport
