#include "minigames/switching/RagdollMiniGame.h"

#include <string>

#include "minigames/switching/MiniGameController.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/navigation/Nav.h"

namespace airport {

void RagdollMiniGame::ResetStatics() {
  RagdollMiniGameEndingPropagation.Clear();
  RagdollMiniGameEndedPropagation.Clear();
}

void RagdollMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  engine::Field(v, "_seatBubbles", _seatBubbles);
}

void RagdollMiniGame::OnEnable() {
  HomeButtonElement::OnHomeButtonClicked.Add(*this, &RagdollMiniGame::HomeButtonClicked);
}

void RagdollMiniGame::OnDisable() {
  HomeButtonElement::OnHomeButtonClicked.Remove(*this, &RagdollMiniGame::HomeButtonClicked);
}

void RagdollMiniGame::StartMiniGame(VehicleEnvironment vehicleEnvironment) {
  _currentActiveEnvironment = vehicleEnvironment;
  if (vehicleEnvironment == VehicleEnvironment::Bus) {
    for (const engine::Handle<engine::GameObject>& bubble : _seatBubbles)
      if (engine::GameObject* go = bubble.Get()) go->SetActive(true);
  } else if (vehicleEnvironment == VehicleEnvironment::Plane) {
    if (QuestPropagation::PassengerDrivenPropagation.HasSubscribers())
      QuestPropagation::PassengerDrivenPropagation.Raise(MissionStageType::AirPlaneMiniGame);
  }
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  // No seating yet: the vehicle is full from the start.
  EndMiniGame();
}

void RagdollMiniGame::EndMiniGame() {
  if (RagdollMiniGameEndingPropagation.HasSubscribers()) RagdollMiniGameEndingPropagation.Raise();
  if (RagdollMiniGameEndedPropagation.HasSubscribers()) RagdollMiniGameEndedPropagation.Raise();
  if (MiniGameController* switcher = MiniGameController::Instance())
    switcher->SwitchMiniGame(MiniGameType::AirPort, _currentActiveEnvironment, std::string());
}

void RagdollMiniGame::HomeButtonClicked() { EndMiniGame(); }

}  // namespace airport
