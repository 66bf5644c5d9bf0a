/*
 * Loops a press animation of the hand and a marker and, if asked to, finishes when the pointer is
 * released. Animate builds the whole round as one sequence, with each target scale derived from
 * _initialScale so that rounds do not drift.
 */
#include "progression/tutorials/HoldTutorial.h"

#include "characters/input/InputController.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

namespace {

// Both scales are factors of _initialScale: from 2, the hand shrinks to 1.8 and the marker grows
// to 3.
constexpr float kPressScale = 0.9f;
constexpr float kMarkerScale = 1.5f;
constexpr float kPressSeconds = 0.9f;
constexpr float kReturnSeconds = 0.6f;

}  // namespace

void HoldTutorial::VisitFields(engine::FieldVisitor& v) {
  TutorialBase::VisitFields(v);
  engine::Field(v, "holdPoint", holdPoint);
  engine::Field(v, "_initialScale", _initialScale);
}

void HoldTutorial::Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) {
  TutorialBase::Animate(std::move(onComplete), text, finishOnInput, 1.0f);
  SetHandScale(_initialScale);
  // Subscribed before the null check below, so a release still ends the tutorial when there is
  // nothing to animate.
  if (finishOnInput && InputController::Instance() != nullptr)
    InputController::PointerUp.Add(*this, &HoldTutorial::OnPointerUp);
  engine::RectTransform* hand = HandImage.Get();
  engine::RectTransform* marker = holdPoint.Get();
  if (hand == nullptr || marker == nullptr) {
    GetWorld().GetLog().Warning("HoldTutorial '" + GetGameObject().Name() + "': the hand or the hold point is not set");
    return;
  }
  // speedMultiplier must be above zero, since it divides here. At speed 2, d is 0.5 and a round
  // takes 0.45 + 0.45 + 0.5 + 0.3 = 1.7 s, because the pause does not scale.
  const float d = 1.0f / speedMultiplier;
  engine::Transform& h = hand->GetTransform();
  engine::Transform& m = marker->GetTransform();
  _sequence = engine::TweenSystem::Of(GetWorld()).NewSequence();
  // Append queues a tween after the previous ones, while Join runs it beside the last one; that is
  // why the two returns are simultaneous but the press and the marker's growth are not.
  _sequence.Append(engine::TweenScale(h, _initialScale * kPressScale, kPressSeconds * d).SetEase(engine::Ease::Linear))
      .Append(engine::TweenScale(m, _initialScale * kMarkerScale, kPressSeconds * d).SetEase(engine::Ease::Linear))
      .AppendInterval(kPause)
      .Append(engine::TweenScale(h, _initialScale, kReturnSeconds * d).SetEase(engine::Ease::Linear))
      .Join(engine::TweenScale(m, _initialScale, kReturnSeconds * d).SetEase(engine::Ease::Linear))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(*this);
}

void HoldTutorial::OnPointerUp() {
  OnFinish();
  SetHandScale(_initialScale);
}

void HoldTutorial::RemoveInputHandler() { InputController::PointerUp.Remove(*this, &HoldTutorial::OnPointerUp); }

void HoldTutorial::StopAnimation() { _sequence.Kill(true); }

}  // namespace airport
