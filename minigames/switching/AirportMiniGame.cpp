/*
 * Remembers the gate from which the player left the airport and restarts boarding there on return.
 * PassFlightMiniGame stores the id, and ReturnMiniGameFromFlight looks it up among the buildings
 * of the first landing-gate manager.
 */
#include "minigames/switching/AirportMiniGame.h"

#include "airport/buildings/GateController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "economy/records/BuildingInformation.h"

namespace airport {

void AirportMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  engine::Field(v, "_outsideFloors", _outsideFloors);
}

void AirportMiniGame::PassFlightMiniGame(const std::string& landingGateId) {
  EndMiniGame();
  LastUsedLandingGateId = landingGateId;
}

void AirportMiniGame::ReturnMiniGameFromFlight() {
  StartMiniGame();
  PipelineManager* pipeline = PipelineManager::Instance();
  BuildingManager* gates = pipeline != nullptr ? pipeline->FirstManagerOf(StageType::LandingGate) : nullptr;
  if (gates == nullptr) return;
  for (const engine::Handle<BuildingControllerBase>& handle : gates->StageBuildingControllers()) {
    BuildingControllerBase* building = handle.Get();
    // A gate with the kept id that is not in use is passed over, so nothing restarts there.
    if (building == nullptr || !building->IsInUse) continue;
    const BuildingInformation* info = building->GetBuildingInformation();
    if (info == nullptr || info->Id() != LastUsedLandingGateId) continue;
    // The search ends at the first match, even if that building is not a GateController.
    if (auto* gate = dynamic_cast<GateController*>(building)) gate->RestartPassengerAdmission();
    return;
  }
}

}  // namespace airport
