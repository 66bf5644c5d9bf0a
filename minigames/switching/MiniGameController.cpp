#include "minigames/switching/MiniGameController.h"

#include "engine/core/World.h"

namespace airport {

void MiniGameController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_miniGames", _miniGames);
}

MiniGameType MiniGameController::CurrentType() {
  const MiniGameController* controller = Instance();
  return controller != nullptr ? controller->currentMiniGameType : MiniGameType::AirPort;
}

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, const std::string& gateId) {
  if (pMiniGameType == MiniGameType::AirPort) return;
  GetWorld().GetLog().Info("MiniGameController: the " + std::string(ToString(pMiniGameType)) +
                           " game of gate '" + gateId + "' is not in this build; it ends at once");
}

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, VehicleEnvironment vehicleEnvironment,
                                        const std::string& gateId) {
  (void)vehicleEnvironment;
  if (pMiniGameType == MiniGameType::AirPort) return;
  GetWorld().GetLog().Info("MiniGameController: the " + std::string(ToString(pMiniGameType)) +
                           " game of gate '" + gateId + "' is not in this build; it ends at once");
  // Entry and return complete together: the return reports the type it came back from.
  if (OnMiniGameComplete.HasSubscribers()) OnMiniGameComplete.Raise(MiniGameType::AirPort);
  if (OnMiniGameComplete.HasSubscribers()) OnMiniGameComplete.Raise(pMiniGameType);
}

void MiniGameController::ResetStatics() {
  FlightPanelEnabled.Clear();
  RagdollPanelEnabled.Clear();
  FlightGameStarted.Clear();
  AirportGameStarted.Clear();
  OnMiniGameComplete.Clear();
}

}  // namespace airport
