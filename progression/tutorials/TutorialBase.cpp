/*
 * Runs the life of one hand animation: Animate shows the object and starts a wait, OnFinish raises
 * a flag, and the wait then hides the object, stops the tweens and calls back. Derived kinds
 * supply the motion and their input handler. The run number ties each wait to the Animate call
 * that started it.
 */
#include "progression/tutorials/TutorialBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

namespace {

constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.6f;

}  // namespace

void TutorialBase::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "HandImage", HandImage);
  engine::Field(v, "Text", Text);
  engine::Field(v, "SpeedMultiplier", SpeedMultiplier);
}

std::string TutorialBase::GetTextMassage() const {
  const engine::Text* caption = Text.Get();
  return caption != nullptr ? caption->GetText() : std::string("null");
}

void TutorialBase::SetHandScale(engine::Vector3 scale) const {
  if (engine::RectTransform* hand = HandImage.Get()) hand->GetTransform().SetLocalScale(scale);
}

engine::Tween TutorialBase::PulseHand(engine::Vector3 initialScale, float speedMultiplier) const {
  engine::RectTransform* hand = HandImage.Get();
  if (hand == nullptr) return {};
  // A multiplier of 2 makes each leg 0.3 s, so down and back takes 0.6 s. Zero would divide by
  // zero; TutorialController replaces such values before they get here.
  return engine::TweenScale(hand->GetTransform(), initialScale * kPulseScale, kPulseSeconds / speedMultiplier)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialBase::Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) {
  (void)finishOnInput;
  // Must be cleared before the wait starts, or the previous run's flag would end this one at once.
  IsClicked = false;
  GetGameObject().SetActive(true);
  SpeedMultiplier = speedMultiplier;
  if (!text.empty())
    if (engine::Text* caption = Text.Get()) caption->SetText(text);
  const unsigned run = ++_run;
  engine::Handle<TutorialBase> self(this);
  CoroutineController::DoAfterCondition(
      [self, run] {
        const TutorialBase* tutorial = self.Get();
        return tutorial == nullptr || tutorial->_run != run || tutorial->IsClicked;
      },
      [self, run, done = std::move(onComplete)] {
        TutorialBase* tutorial = self.Get();
        // Calling Animate again during run 1 makes _run 2: the first wait ends here without hiding
        // the object, and its completion is dropped.
        if (tutorial != nullptr && tutorial->_run != run) return;
        if (tutorial != nullptr) {
          tutorial->GetGameObject().SetActive(false);
          tutorial->StopAnimation();
        }
        // Also runs when the tutorial was destroyed meanwhile, so the caller is still told.
        if (done) done();
      });
}

void TutorialBase::OnFinish() {
  RemoveInputHandler();
  IsClicked = true;
}

}  // namespace airport
