/*
 * Pulses the hand until the run is ended, by the first press if the caller asked for that. The
 * base class shows the object and waits for the end; this class adds the tween and the press
 * handler.
 */
#include "progression/tutorials/TapTutorial.h"

#include "characters/input/InputController.h"

namespace airport {

void TapTutorial::VisitFields(engine::FieldVisitor& v) {
  TutorialBase::VisitFields(v);
  engine::Field(v, "_initialScale", _initialScale);
}

void TapTutorial::Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) {
  // The base gets 1, so SpeedMultiplier stays 1; the requested speed reaches only the pulse below.
  TutorialBase::Animate(std::move(onComplete), text, finishOnInput, 1.0f);
  SetHandScale(_initialScale);
  if (finishOnInput && InputController::Instance() != nullptr)
    InputController::PointerDown.Add(*this, &TapTutorial::OnPointerDown);
  _tween = PulseHand(_initialScale, speedMultiplier);
}

void TapTutorial::OnPointerDown(engine::Vector2 position) {
  (void)position;
  OnFinish();
  SetHandScale(_initialScale);
}

void TapTutorial::RemoveInputHandler() { InputController::PointerDown.Remove(*this, &TapTutorial::OnPointerDown); }

void TapTutorial::StopAnimation() { _tween.Kill(true); }

}  // namespace airport
