#include "ui/hud/InGamePanel.h"

namespace airport {

void InGamePanel::ToggleInteractableElements(bool isActive) {
  elementsShown_ = isActive;
  if (isActive) TopLeftToggleUIInteractable(true);
}

void InGamePanel::TopLeftToggleUIInteractable(bool interactable) { topLeftInteractable_ = interactable; }

}  // namespace airport
