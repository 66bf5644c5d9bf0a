/*
 * Ties a button's interactable state to two static events of the seating game and routes its click
 * by the mini-game currently shown. The three connections last from OnEnable to OnDisable, so a
 * disabled element answers neither the events nor a click. In the seating game and in flight, a
 * click first disables the button and then passes on the wish to leave.
 */
#include "ui/hud/HomeButtonElement.h"

#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "progression/tutorials/TutorialController.h"

namespace airport {

void HomeButtonElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_button", _button); }

void HomeButtonElement::OnEnable() {
  _vehicleMove =
      RagdollVehicleMovementBehaviour::OnVehicleMove.Add(*this, &HomeButtonElement::ToggleButtonInteractable);
  _passengerPickedUp =
      RagdollMiniGameManager::OnPassengerPickedUp.Add(*this, &HomeButtonElement::ToggleButtonInteractable);
  if (engine::Button* button = _button.Get()) _click = button->OnClick.Add(*this, &HomeButtonElement::OnButtonClicked);
}

void HomeButtonElement::OnDisable() {
  // Assigning an empty connection drops the subscription the member held.
  _click = engine::ScopedConnection();
  _vehicleMove = engine::ScopedConnection();
  _passengerPickedUp = engine::ScopedConnection();
}

void HomeButtonElement::ToggleButtonInteractable(bool isInteractable) {
  if (engine::Button* button = _button.Get()) button->SetInteractable(isInteractable);
}

void HomeButtonElement::OnButtonClicked() {
  switch (MiniGameController::CurrentType()) {
    case MiniGameType::Ragdoll: {
      // Done before the event is raised, so a subscriber that makes the button interactable again
      // has the last word.
      ToggleButtonInteractable(false);
      OnHomeButtonClicked.Raise();
      // Only a running hand tutorial is stopped (stopping none is reported as a mistake).
      TutorialController* hands = TutorialController::BoundInstance();
      if (hands != nullptr && hands->ActiveTutorial()) hands->StopActiveTutorial();
      break;
    }
    case MiniGameType::Flight: {
      // Happens even when no switch follows; InGamePanel::ToggleFlightOverlay turns the button on
      // again.
      ToggleButtonInteractable(false);
      MiniGameController* controller = MiniGameController::Instance();
      if (controller != nullptr && !controller->IsOverFlight()) controller->SwitchMiniGame(MiniGameType::AirPort, "");
      break;
    }
    case MiniGameType::AirPort: break;
  }
}

}  // namespace airport
