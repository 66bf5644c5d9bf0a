/*
 * Turns a button press into one AutoPilotEngaged event and an endless arrow spin, then locks the
 * button. Enabling the object unlocks it and subscribes the handler; disabling drops the
 * subscription but leaves the spin, which KillAnimation ends.
 */
#include "ui/hud/AutoPilotButtonElement.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

void AutoPilotButtonElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_button", _button);
  engine::Field(v, "_arrows", _arrows);
}

void AutoPilotButtonElement::OnEnable() {
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  button->SetInteractable(true);
  _click = button->OnClick.Add(*this, &AutoPilotButtonElement::OnButtonClicked);
}

// Without this, each enable would have to cope with the handler of the one before.
void AutoPilotButtonElement::OnDisable() { _click = engine::ScopedConnection(); }

void AutoPilotButtonElement::OnButtonClicked() {
  AutoPilotEngaged.Raise(true);
  if (engine::GameObject* arrows = _arrows.Get()) {
    // Ends an earlier spin before its handle is overwritten, as nothing could stop it afterwards.
    _spin.Kill(false);
    _spin = engine::TweenLocalRotate(arrows->GetTransform(), engine::Vector3{0, 0, -360}, ArrowTurnSeconds,
                                     engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetClock(engine::TweenClock::Real);
  }
  ToggleButton(false);
}

void AutoPilotButtonElement::KillAnimation() { _spin.Kill(false); }

void AutoPilotButtonElement::ToggleButton(bool isInteractable) {
  if (engine::Button* button = _button.Get()) button->SetInteractable(isInteractable);
}

}  // namespace airport
