/*
 * Switches a door's display between boarding, ready and in flight, and runs a separate countdown
 * beside them. Each state setter changes pulse, door colour and marker together with the main
 * text, and leaves before touching any of them when no text is held. OnEnable has to run before a
 * door colour can be restored, because it records that colour. The countdown is a coroutine with
 * its own text, so state changes don't interrupt it.
 */
#include "ui/world/PilotDoorUIElement.h"

#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace airport {

namespace {
// The text getters return a reference, so their fallback needs static lifetime; a local string
// would dangle.
const std::string kEmpty;
}  // namespace

// Besides the base, only the five handles are copied. The recorded colour, its flag and the
// countdown id start at their defaults, so a copy restores no door colour until its own OnEnable
// has run.
PilotDoorUIElement::PilotDoorUIElement(const PilotDoorUIElement& other)
    : engine::Component(other),
      pilotDoorText(other.pilotDoorText),
      textAnimationUtility(other.textAnimationUtility),
      pilotDoorTimerTMP(other.pilotDoorTimerTMP),
      _doorSpriteRenderer(other._doorSpriteRenderer),
      _flightText(other._flightText) {}

void PilotDoorUIElement::OnEnable() {
  if (pilotDoorText.Get() == nullptr) pilotDoorText = GetGameObject().GetComponent<engine::Text>();
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get()) {
    _defaultDoorColor = door->GetColor();
    _defaultColorTaken = true;
  }
}

void PilotDoorUIElement::Initialize() {
  if (pilotDoorText.Get() == nullptr) pilotDoorText = GetGameObject().GetComponent<engine::Text>();
}

void PilotDoorUIElement::WriteDoorText(std::string text) {
  if (engine::Text* t = pilotDoorText.Get()) t->SetText(std::move(text));
}

void PilotDoorUIElement::Pulse(bool on) {
  TextAnimationUtility* pulse = textAnimationUtility.Get();
  if (pulse == nullptr) return;
  if (on)
    pulse->StartAnimation();
  else
    pulse->StopAnimation();
}

// The flag keeps the initial white of _defaultDoorColor off a door whose own colour was never
// read.
void PilotDoorUIElement::RestoreDoorColor() {
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get(); door != nullptr && _defaultColorTaken)
    door->SetColor(_defaultDoorColor);
}

void PilotDoorUIElement::SetBoardingText(std::int32_t current, std::int32_t total) {
  if (pilotDoorText.Get() == nullptr) return;
  Pulse(false);
  RestoreDoorColor();
  if (engine::GameObject* marker = _flightText.Get()) marker->SetActive(false);
  WriteDoorText("BOARDING...\n" + std::to_string(current) + "/" + std::to_string(total));
}

void PilotDoorUIElement::SetFlightReady() {
  if (pilotDoorText.Get() == nullptr) return;
  Pulse(true);
  if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get()) door->SetColor(FlightReadyColor);
  if (engine::GameObject* marker = _flightText.Get()) marker->SetActive(true);
  WriteDoorText("FLIGHT READY!");
}

void PilotDoorUIElement::SetInFlight() {
  if (pilotDoorText.Get() == nullptr) return;
  Pulse(true);
  RestoreDoorColor();
  if (engine::GameObject* marker = _flightText.Get()) marker->SetActive(false);
  WriteDoorText("IN FLIGHT!");
}

void PilotDoorUIElement::StartTimer(float seconds) {
  if (!GetGameObject().ActiveInHierarchy()) return;
  // Stopping the earlier countdown first keeps two routines from writing the same text in turn.
  StopCoroutine(_timer);
  _timer = StartCoroutine(TimerRoutine(this, seconds));
}

engine::Routine PilotDoorUIElement::TimerRoutine(engine::Handle<PilotDoorUIElement> self, float seconds) {
  // Resolves the handle on each call, as the element may be gone after a wait. Capturing self by
  // reference holds across suspensions because a coroutine keeps its parameters in its frame.
  auto write = [&self](float remaining) {
    PilotDoorUIElement* e = self.Get();
    engine::Text* t = e != nullptr ? e->pilotDoorTimerTMP.Get() : nullptr;
    if (t == nullptr) return;
    t->GetGameObject().SetActive(true);
    t->SetText(std::to_string(static_cast<long long>(std::floor(remaining))) + "s");
  };
  // For 5.7 this gives 4: the text reads 4s, 3s, 2s and 1s with a one-second wait after each, then
  // 0s is written and hidden in the same step.
  float remaining = std::floor(seconds) - 1.0f;
  write(remaining);
  while (remaining > 0) {
    co_yield engine::WaitForSeconds(1.0);
    remaining -= 1.0f;
    write(remaining);
  }
  if (PilotDoorUIElement* e = self.Get())
    if (engine::Text* t = e->pilotDoorTimerTMP.Get()) t->GetGameObject().SetActive(false);
}

const std::string& PilotDoorUIElement::DoorText() const {
  const engine::Text* t = pilotDoorText.Get();
  return t != nullptr ? t->GetText() : kEmpty;
}

const std::string& PilotDoorUIElement::TimerText() const {
  const engine::Text* t = pilotDoorTimerTMP.Get();
  return t != nullptr ? t->GetText() : kEmpty;
}

bool PilotDoorUIElement::IsTimerShown() const {
  const engine::Text* t = pilotDoorTimerTMP.Get();
  return t != nullptr && t->GetGameObject().ActiveSelf();
}

void PilotDoorUIElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "pilotDoorText", pilotDoorText);
  engine::Field(v, "textAnimationUtility", textAnimationUtility);
  engine::Field(v, "pilotDoorTimerTMP", pilotDoorTimerTMP);
  engine::Field(v, "_doorSpriteRenderer", _doorSpriteRenderer);
  engine::Field(v, "_flightText", _flightText);
}

}  // namespace airport
