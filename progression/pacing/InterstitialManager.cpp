#include "progression/pacing/InterstitialManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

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

}  // namespace airport
