/*
 * Turns the stay a pet reports into a ring fill and a text. SetRemainTime binds the pet, reads the
 * full stay once and draws. FixedUpdate then redraws until Draw finds the stay over or the pet
 * gone, which stops the timer and hides the object.
 */
#include "ui/hud/PetStayTimerElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playerdata/GameConfig.h"
#include "ui/hud/PetStaySource.h"

namespace airport {

namespace {
// The ring starts at 0.86 for a full stay (0.72 + 0.14) and shrinks towards 0.14; the end of the
// stay then drops it straight to 0.
constexpr float kRingSpan = 0.72f;
constexpr float kRingEnd = 0.14f;
}  // namespace

void PetStayTimerElement::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_timerText", _timerText);
  engine::Field(v, "_fillRemainImage", _fillRemainImage);
}

std::string PetStayTimerElement::FormatRemainTime(float seconds) {
  const double whole = std::floor(static_cast<double>(seconds));
  const long long secondsOfMinute = static_cast<long long>(whole) % 60;
  // For 59.9 s the seconds are 59 and the rest, 0.9, is cut to 0 before the division: "0:59".
  const long long minutes =
      static_cast<long long>(static_cast<double>(seconds) - static_cast<double>(secondsOfMinute)) / 60;
  return std::to_string(minutes) + ":" + std::to_string(secondsOfMinute);
}

void PetStayTimerElement::SetRemainTime(PetStaySource& petBehaviour) {
  _petBehaviour = &petBehaviour;
  _onTimer = true;
  _currentTime = petBehaviour.PetStayDuration();
  _remainTime = GameConfig::TemporaryPetDuration();
  // Draw divides by this value, so 0, a negative number and NaN are all replaced.
  if (!(_remainTime > 0)) {
    engine::Debug::LogWarning(
        "PetStayTimerElement: the full stay (temporaryPetDuration) is not above 0; the ring "
        "is drawn against 1 s");
    _remainTime = 1;
  }
  Draw();
}

void PetStayTimerElement::FixedUpdate() {
  if (_onTimer) Draw();
}

void PetStayTimerElement::Draw() {
  const PetStaySource* pet = _petBehaviour.Get();
  const float t = pet != nullptr ? pet->PetStayDuration() : 0.0f;
  _currentTime = t;
  if (!(t > 0)) {
    _onTimer = false;
    _fill = 0;
    if (engine::Image* ring = _fillRemainImage.Get()) ring->SetFillAmount(0);
    GetGameObject().SetActive(false);
    return;
  }
  _fill = t * kRingSpan / _remainTime + kRingEnd;
  if (engine::Image* ring = _fillRemainImage.Get()) ring->SetFillAmount(_fill);
  _text = FormatRemainTime(t);
  if (engine::Text* text = _timerText.Get()) text->SetText(_text);
}

}  // namespace airport
