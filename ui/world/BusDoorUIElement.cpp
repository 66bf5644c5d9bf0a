/*
 * Drives a bus-door sign with three parts: a countdown text, a ready text with its pulse, and the
 * door's colour. SetBusReady and ResetBusDoor switch the last two, while the countdown is written
 * and shown separately. References are tested before use, so a missing one drops just its own
 * part.
 */
#include "ui/world/BusDoorUIElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace airport {

void BusDoorUIElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_textAnimationUtility", _textAnimationUtility);
  engine::Field(v, "busDoorTimerTMP", busDoorTimerTMP);
  engine::Field(v, "_doorSpriteRenderer", _doorSpriteRenderer);
  engine::Field(v, "_busReadyText", _busReadyText);
}

void BusDoorUIElement::OnEnable() {
  // The colour is taken once. OnEnable can run again while the door is green, and taking it then
  // would make green the colour ResetBusDoor restores.
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get(); door != nullptr && !_defaultColorTaken) {
    _defaultDoorColor = door->GetColor();
    _defaultColorTaken = true;
  }
}

std::string BusDoorUIElement::BusDoorText(std::int32_t time) {
  const std::string number = std::to_string(time);
  // Padding and number fill four characters together, so the "s" stays in place: 5 gets three
  // spaces, 45 two, 120 one. 1000 falls to the empty default.
  switch (number.size()) {
    case 1: return " NEXT BUS \n    IN   " + number + "s";
    case 2: return " NEXT BUS \n    IN  " + number + "s";
    case 3: return " NEXT BUS \n    IN " + number + "s";
    default: return {};
  }
}

void BusDoorUIElement::WriteBusDoorText(std::int32_t time) {
  _timerText = BusDoorText(time);
  if (engine::Text* text = busDoorTimerTMP.Get()) text->SetText(_timerText);
}

void BusDoorUIElement::SetBusDoorText(bool setActive) {
  if (engine::Text* text = busDoorTimerTMP.Get()) text->GetGameObject().SetActive(setActive);
}

bool BusDoorUIElement::IsTimerShown() const {
  const engine::Text* text = busDoorTimerTMP.Get();
  return text != nullptr && text->GetGameObject().ActiveSelf();
}

bool BusDoorUIElement::IsReadyShown() const {
  const engine::GameObject* ready = _busReadyText.Get();
  return ready != nullptr && ready->ActiveSelf();
}

void BusDoorUIElement::SetBusReady() {
  if (engine::GameObject* ready = _busReadyText.Get()) ready->SetActive(true);
  if (TextAnimationUtility* pulse = _textAnimationUtility.Get()) pulse->StartAnimation();
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get()) door->SetColor(BusReadyColor);
}

void BusDoorUIElement::ResetBusDoor() {
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get(); door != nullptr && _defaultColorTaken)
    door->SetColor(_defaultDoorColor);
  if (engine::GameObject* ready = _busReadyText.Get()) ready->SetActive(false);
}

}  // namespace airport
