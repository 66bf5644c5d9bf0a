#include "minigames/switching/MiniGameController.h"

#include "airport/buildings/GateController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void MiniGameController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_miniGames", _miniGames);
}

MiniGameType MiniGameController::CurrentType() {
  const MiniGameController* controller = Instance();
  return controller != nullptr ? controller->currentMiniGameType : MiniGameType::AirPort;
}

void MiniGameController::ReturnFromPlane(const std::string& gateId) {
  // The return from the plane restarts boarding at the gate it left from, once the screen swap
  // would have been done (the gate is made busy by the door right after the switch).
  GetWorld().GetLog().Info("MiniGameController: back from the plane of gate '" + gateId + "'");
  engine::TweenSystem::Of(GetWorld()).DelayedCall(kReturnSeconds, [gateId] {
    PipelineManager* pipeline = PipelineManager::Instance();
    BuildingManager* gates = pipeline != nullptr ? pipeline->FirstManagerOf(StageType::LandingGate) : nullptr;
    if (gates == nullptr) return;
    for (const auto& handle : gates->StageBuildingControllers()) {
      auto* gate = dynamic_cast<GateController*>(handle.Get());
      const BuildingInformation* info = gate != nullptr ? gate->GetBuildingInformation() : nullptr;
      if (gate == nullptr || !gate->IsInUse || info == nullptr || info->Id() != gateId) continue;
      gate->RestartPassengerAdmission();
      return;
    }
  });
}

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, const std::string& gateId) {
  if (pMiniGameType == MiniGameType::AirPort) return;
  GetWorld().GetLog().Info("MiniGameController: the " + std::string(ToString(pMiniGameType)) + " game of gate '" +
                           gateId + "' is not in this build; it ends at once");
  if (pMiniGameType == MiniGameType::Flight) {
    FlightGameStarted.Raise();
    ReturnFromPlane(gateId);
  }
}

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, VehicleEnvironment vehicleEnvironment,
                                        const std::string& gateId) {
  if (pMiniGameType == MiniGameType::AirPort) return;
  GetWorld().GetLog().Info("MiniGameController: the " + std::string(ToString(pMiniGameType)) + " game of gate '" +
                           gateId + "' is not in this build; it ends at once");
  if (vehicleEnvironment == VehicleEnvironment::Plane) FlightGameStarted.Raise();
  // Entry and return complete together: the return reports the type it came back from.
  if (OnMiniGameComplete.HasSubscribers()) OnMiniGameComplete.Raise(MiniGameType::AirPort);
  if (OnMiniGameComplete.HasSubscribers()) OnMiniGameComplete.Raise(pMiniGameType);
  if (vehicleEnvironment == VehicleEnvironment::Plane) ReturnFromPlane(gateId);
}

void MiniGameController::ResetStatics() {
  FlightPanelEnabled.Clear();
  RagdollPanelEnabled.Clear();
  FlightGameStarted.Clear();
  AirportGameStarted.Clear();
  OnMiniGameComplete.Clear();
}

}  // namespace airport
