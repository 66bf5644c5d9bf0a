/*
 * On start, writes the seat number into the assigned world text, or into one found among its
 * children; with neither, it does nothing.
 */
#include "economy/restaurants/SeatBubbleBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"

namespace airport {

void SeatBubbleBehaviour::Start() {
  if (!_text) _text = GetGameObject().GetComponentInChildren<engine::TextMesh>(true);
  if (engine::TextMesh* text = _text.Get()) text->SetText(std::to_string(_seatNumber));
}

void SeatBubbleBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_seatNumber", _seatNumber);
  engine::Field(v, "_text", _text);
}

}  // namespace airport
