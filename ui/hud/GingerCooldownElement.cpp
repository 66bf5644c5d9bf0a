/*
 * Works as a two-state display: waking finds the canvas on the same object and turns it off,
 * Initialize fills the image and shows the canvas whatever its argument, and completion hides it
 * again.
 */
#include "ui/hud/GingerCooldownElement.h"

namespace airport {

void GingerCooldownElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_fillImg", _fillImg); }

void GingerCooldownElement::OnAwake() {
  _canvas = GetGameObject().GetComponent<engine::Canvas>();
  ToggleCanvas(false);
}

void GingerCooldownElement::Initialize(bool isActive) {
  (void)isActive;
  if (engine::Image* fill = _fillImg.Get()) fill->SetFillAmount(1);
  ToggleCanvas(true);
}

void GingerCooldownElement::OnCooldownComplete() { ToggleCanvas(false); }

void GingerCooldownElement::ToggleCanvas(bool isActive) {
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(isActive);
}

}  // namespace airport
