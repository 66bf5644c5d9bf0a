#include "progression/pacing/InterstitialManager.h"

#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/tween/TweenSystem.h"
#include "playerdata/GameConfig.h"
#include "services/ads/QorAdController.h"

namespace airport {

namespace {
constexpr float kImmediateResume = 0.05f;
}  // namespace

void InterstitialManager::KillPendingResume() {
  _cooldownTween.Kill();
  _cooldownTween = {};
}

void InterstitialManager::Pause() {
  KillPendingResume();
  _isPaused = true;
}

void InterstitialManager::Resume(float delay) {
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

void InterstitialManager::Start() { _interstitialLandSystem = GameConfig::NewInterstitialLandSystemEnabled(); }

void InterstitialManager::CheckInterstitialAds() {
  if (!_interstitialLandSystem) return;
  const QorAdController* ads = QorAdController::Instance();
  if (ads == nullptr || ads->IsInterstitialInCooldown()) return;
  // The device's own reachability, not the connectivity watcher's last ping.
  engine::World& world = GetWorld();
  const engine::Reachability* network = world.GetSystem<engine::Reachability>();
  if (network == nullptr) network = &world.AddSystem<engine::Reachability>();
  if (network->Current() == engine::NetworkReachability::NotReachable) return;
  StartInterstitial();
}

void InterstitialManager::StartInterstitial() {
  if (GameConfig::NoInterstitialSystemEnabledAndroid()) return;
  if (QorAdController* ads = QorAdController::Instance()) (void)ads->StartInterstitial();
}

}  // namespace airport
