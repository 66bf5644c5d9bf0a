/*
 * Runs a round of the seating game, in the plane or in the bus, from its start to the request for
 * the airport. The start picks an environment and a camera and keeps them in the `_current`
 * fields; the end reads those fields to undo the start, so they have to be set before it runs. The
 * home button, and a start with nothing to play, go through the same end.
 */
#include "minigames/switching/RagdollMiniGame.h"

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/switching/MiniGameController.h"
#include "progression/missions/QuestPropagation.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/navigation/Nav.h"

namespace airport {

// Copies the level content only; the round's own state starts afresh, with no environment or
// camera in use and `None` as the vehicle.
RagdollMiniGame::RagdollMiniGame(const RagdollMiniGame& other)
    : MiniGame(other),
      _planeEnvironment(other._planeEnvironment),
      _busEnvironment(other._busEnvironment),
      _planeCam(other._planeCam),
      _busCam(other._busCam),
      _seatBubbles(other._seatBubbles) {}

void RagdollMiniGame::ResetStatics() {
  RagdollMiniGameEndingPropagation.Clear();
  RagdollMiniGameEndedPropagation.Clear();
}

void RagdollMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  engine::Field(v, "_planeEnvironment", _planeEnvironment);
  engine::Field(v, "_busEnvironment", _busEnvironment);
  engine::Field(v, "_planeCam", _planeCam);
  engine::Field(v, "_busCam", _busCam);
  engine::Field(v, "_seatBubbles", _seatBubbles);
}

void RagdollMiniGame::OnEnable() {
  HomeButtonElement::OnHomeButtonClicked.Add(*this, &RagdollMiniGame::HomeButtonClicked);
}

void RagdollMiniGame::OnDisable() {
  HomeButtonElement::OnHomeButtonClicked.Remove(*this, &RagdollMiniGame::HomeButtonClicked);
}

VehicleEnvironmentManager* RagdollMiniGame::CurrentActiveEnvironment() const { return _currentActiveEnvironment.Get(); }

RagdollMiniGameManager* RagdollMiniGame::SeatingManager() const {
  return GetGameObject().GetComponentInChildren<RagdollMiniGameManager>(true);
}

void RagdollMiniGame::StartMiniGame(VehicleEnvironment vehicleEnvironment) {
  // Whatever is not `Bus` takes the plane's environment and camera, `None` included.
  const bool bus = vehicleEnvironment == VehicleEnvironment::Bus;
  VehicleEnvironmentManager* environment = bus ? _busEnvironment.Get() : _planeEnvironment.Get();
  RagdollMiniGameManager* manager = SeatingManager();
  const bool playable = manager != nullptr && environment != nullptr;
  if (playable) manager->OnRagdollMiniGameStarted(vehicleEnvironment);
  _currentCam = bus ? _busCam : _planeCam;
  _currentActiveEnvironment = environment;
  // The environment's own value wins over the argument. The argument stays only when there is no
  // environment: a bus request without one keeps `Bus`, and the return is asked for with it.
  _currentVehicleEnvironment = environment != nullptr ? environment->GetVehicleEnvironment() : vehicleEnvironment;
  if (environment != nullptr) environment->GetGameObject().SetActive(true);
  if (bus)
    for (const engine::Handle<engine::GameObject>& bubble : _seatBubbles)
      if (engine::GameObject* go = bubble.Get()) go->SetActive(true);
  if (engine::VirtualCamera* cam = _currentCam.Get()) cam->SetPriority(PlayingCameraPriority);
  // Tests the argument, not the environment chosen, so a `None` request plays in the plane without
  // raising this signal.
  if (vehicleEnvironment == VehicleEnvironment::Plane && QuestPropagation::PassengerDrivenPropagation.HasSubscribers())
    QuestPropagation::PassengerDrivenPropagation.Raise(MissionStageType::AirPlaneMiniGame);
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  // The camera is already raised and the fields are set, so the end can bring it from 100 back to
  // 0. Leaving here also keeps a null `environment` from being used below.
  if (!playable) {
    // Nothing to seat: the vehicle counts as full from the start.
    EndMiniGame();
    return;
  }
  if (RagdollVehicleMovementBehaviour* vehicle = environment->GetRagdollVehicleMovementBehaviour())
    vehicle->OpenBusStuff();
}

void RagdollMiniGame::EndMiniGame() {
  if (RagdollMiniGameEndingPropagation.HasSubscribers()) RagdollMiniGameEndingPropagation.Raise();
  if (engine::VirtualCamera* cam = _currentCam.Get()) cam->SetPriority(0);
  VehicleEnvironmentManager* environment = _currentActiveEnvironment.Get();
  if (environment != nullptr) environment->GetGameObject().SetActive(false);
  // Mirrors `playable` in the start, so a manager that was not started for want of an environment
  // is not told to finish.
  if (RagdollMiniGameManager* manager = SeatingManager(); manager != nullptr && environment != nullptr)
    manager->OnRagdollMiniGameFinished();
  if (RagdollMiniGameEndedPropagation.HasSubscribers()) RagdollMiniGameEndedPropagation.Raise();
  if (MiniGameController* switcher = MiniGameController::Instance())
    switcher->SwitchMiniGame(MiniGameType::AirPort, _currentVehicleEnvironment, std::string());
}

// Both resets run before the end hides the environment and finishes the manager.
void RagdollMiniGame::HomeButtonClicked() {
  if (RagdollMiniGameManager* manager = SeatingManager()) manager->ResetPassenger();
  if (VehicleEnvironmentManager* environment = _currentActiveEnvironment.Get())
    if (RagdollVehicleMovementBehaviour* vehicle = environment->GetRagdollVehicleMovementBehaviour())
      vehicle->ResetVehicle();
  EndMiniGame();
}

}  // namespace airport
