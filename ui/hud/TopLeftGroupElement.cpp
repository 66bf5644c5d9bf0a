/*
 * Start gathers the clicks of the buttons found at that moment into one static event, and the
 * stored connections keep those bindings for the element's lifetime.
 */
#include "ui/hud/TopLeftGroupElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace airport {

void TopLeftGroupElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_petStayTimer", _petStayTimer); }

void TopLeftGroupElement::Start() {
  for (engine::Button* button : GetGameObject().GetComponentsInChildren<engine::Button>(true))
    _clicks.emplace_back(button->OnClick.Add(*this, [this] { ButtonClicked(); }));
}

void TopLeftGroupElement::ButtonClicked() { OnButtonClicked.Raise(); }

}  // namespace airport
