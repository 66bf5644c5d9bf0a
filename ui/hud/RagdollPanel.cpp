/*
 * Switches the home button's object on and off, doing nothing when no button is set.
 */
#include "ui/hud/RagdollPanel.h"

namespace airport {

void RagdollPanel::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_homeButton", _homeButton); }

void RagdollPanel::Toggle(bool isEnabled) {
  if (engine::GameObject* button = _homeButton.Get()) button->SetActive(isEnabled);
}

}  // namespace airport
