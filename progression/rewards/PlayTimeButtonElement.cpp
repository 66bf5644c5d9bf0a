/*
 * Connects the play-time button and runs a routine that triggers its picture's animation at
 * intervals. Enabling starts both and disabling ends both, so a hidden button neither listens nor
 * animates. A press only raises an event of PlayTimeRewardManager and leaves the opening to its
 * listeners.
 */
#include "progression/rewards/PlayTimeButtonElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/routines/CoroutineController.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/rewards/PlayTimeRewardManager.h"

namespace airport {

void PlayTimeButtonElement::OnEnable() {
  // The child search runs once and includes inactive children; later enablings reuse the handle.
  if (_firstEnabled) {
    _firstEnabled = false;
    _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  }
  if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
    _click = button->OnClick.Add(*this, &PlayTimeButtonElement::OnClicked);
  // The running check keeps repeated enabling from starting a second routine under the same key.
  if (_animator.Get() != nullptr && !CoroutineController::IsCoroutineRunning(_animRoutine))
    CoroutineController::StartCoroutine(AnimRoutine(this), _animRoutine);
}

void PlayTimeButtonElement::OnDisable() {
  _click = engine::ScopedConnection();
  if (CoroutineController::IsCoroutineRunning(_animRoutine)) CoroutineController::StopCoroutine(_animRoutine);
}

// Static and given a handle, so that the routine can notice after each wait that the button is
// gone and end itself. The wait comes first: the first trigger falls 10 s after the start, not at
// once.
engine::Routine PlayTimeButtonElement::AnimRoutine(engine::Handle<PlayTimeButtonElement> self) {
  const engine::TimedWait wait = engine::WaitForSeconds(kGifEvery);
  while (true) {
    co_yield wait;
    PlayTimeButtonElement* button = self.Get();
    if (button == nullptr) co_return;
    if (engine::Animator* animator = button->_animator.Get()) animator->SetTrigger(kPlayGifTrigger);
  }
}

void PlayTimeButtonElement::OnClicked() {
  PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->CheckInterstitialAds();
}

}  // namespace airport
