/*
 * Pulses the hand around its initial scale and, if asked to, finishes when the quest panel's claim
 * button is clicked.
 */
#include "progression/tutorials/ClaimTutorial.h"

#include "characters/input/InputController.h"
#include "ui/hud/QuestPanel.h"

namespace airport {

void ClaimTutorial::VisitFields(engine::FieldVisitor& v) {
  TutorialBase::VisitFields(v);
  engine::Field(v, "_initialScale", _initialScale);
}

void ClaimTutorial::Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) {
  // The base gets a fixed speed of 1; speedMultiplier goes to the pulse alone.
  TutorialBase::Animate(std::move(onComplete), text, finishOnInput, 1.0f);
  SetHandScale(_initialScale);
  if (finishOnInput && InputController::Instance() != nullptr)
    QuestPanel::OnClaimButtonClicked.Add(*this, &ClaimTutorial::OnClaimButtonClicked);
  _tween = PulseHand(_initialScale, speedMultiplier);
}

void ClaimTutorial::OnClaimButtonClicked() {
  OnFinish();
  // Set after OnFinish, so the hand ends at its initial scale wherever the pulse had got to.
  SetHandScale(_initialScale);
}

void ClaimTutorial::RemoveInputHandler() {
  QuestPanel::OnClaimButtonClicked.Remove(*this, &ClaimTutorial::OnClaimButtonClicked);
}

void ClaimTutorial::StopAnimation() { _tween.Kill(true); }

}  // namespace airport
