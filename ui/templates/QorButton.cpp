/*
 * Turns pointer events into one click per press and tweens the scale to match. Down sets
 * isPressed, enter and exit track isTargeted, and a release needs both before Click raises the
 * event.
 */
#include "ui/templates/QorButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void QorButton::OnPointerDown(engine::PointerEventData& e) {
  (void)e;
  if (!IsInteractable()) return;
  isPressed = true;
  // Ends the running scale tween, so that shrinking and growing don't fight over the transform.
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  engine::TweenScale(GetTransform(), kPressedScale, kScaleSeconds);
}

void QorButton::OnPointerEnter(engine::PointerEventData& e) {
  (void)e;
  isTargeted = true;
}

void QorButton::OnPointerExit(engine::PointerEventData& e) {
  (void)e;
  isTargeted = false;
  // Clears the press, so sliding back on and releasing gives no click.
  EndInteraction();
}

void QorButton::OnPointerUp(engine::PointerEventData& e) {
  (void)e;
  if (!isPressed || !isTargeted) return;
  Click();
  EndInteraction();
}

void QorButton::OnPointerClick(engine::PointerEventData& e) { (void)e; }

void QorButton::Click() {
  if (IsActive() && IsInteractable()) OnClick.Raise();
}

void QorButton::EndInteraction() {
  isPressed = false;
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  engine::TweenScale(GetTransform(), 1.0f, kScaleSeconds);
}

}  // namespace airport
