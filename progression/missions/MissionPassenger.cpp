/*
 * Counts passenger and staff events towards one mission and aims the camera at a place that fits
 * it. SetMission stores the record through the base class, then connects one signal chosen by the
 * record's stage; a report that matches the record adds 1 through UpdateProgress. _signal holds
 * that single connection until OnDisable drops it. CameraPan picks its target by the same stage,
 * from the shared building searches or the local ones for planes and tired staff.
 */
#include "progression/missions/MissionPassenger.h"

#include <utility>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {

engine::Transform* TransformOf(BuildingControllerBase* building) {
  return building != nullptr ? &building->GetTransform() : nullptr;
}

// The pilot door zone of the first full gate in use, else the first open gate.
engine::Transform* PlaneTarget() {
  const PipelineManager* pipeline = PipelineManager::Instance();
  const BuildingManager* gates = pipeline != nullptr ? pipeline->FirstManagerOf(StageType::LandingGate) : nullptr;
  if (gates != nullptr) {
    for (const auto& b : gates->StageBuildingControllers()) {
      const auto* gate = dynamic_cast<const GateController*>(b.Get());
      if (gate == nullptr || !gate->IsInUse || !gate->IsReadyForLanding()) continue;
      engine::GameObject* zone = gate->PilotDoorActivationZone();
      // The first matching gate settles the search: without a door zone its own transform is used,
      // and no later gate is tried.
      return zone != nullptr ? &zone->GetTransform() : &gate->GetTransform();
    }
  }
  // Reached when no gate qualifies and also when the pipeline or gate manager is missing; gives
  // null if no gate is both open and in use.
  return TransformOf(MissionBase::GetFirstBuilding(StageType::LandingGate, true));
}

// Takes the first tired employee in hiring-list order; null when there is no manager or nobody is
// tired.
engine::Transform* TiredEmployee() {
  const EmployeeManager* employees = EmployeeManager::Instance();
  if (employees == nullptr) return nullptr;
  for (const auto& e : employees->HiredEmployees())
    if (e.Get() != nullptr && e->IsFatique()) return &e->GetTransform();
  return nullptr;
}

}  // namespace

void MissionPassenger::VisitFields(engine::FieldVisitor& v) {
  MissionBase::VisitFields(v);
  engine::Field(v, "_ragdollBusTransform", _ragdollBusTransform);
}

void MissionPassenger::SetMission(std::shared_ptr<MissionData> record) {
  MissionBase::SetMission(std::move(record));
  if (_missionData == nullptr) return;
  // Must follow the base call, because Subscribe reads the stage from _missionData to choose the
  // signal.
  Subscribe(true);
  const MissionStageType stage = _missionData->missionStageType;
  if (stage == MissionStageType::AirPlaneMiniGame || stage == MissionStageType::BusMiniGame) CameraPan();
}

// Enabling alone connects nothing: after a disable, counting resumes only with the next
// SetMission.
void MissionPassenger::OnEnable() {}

void MissionPassenger::OnDisable() { Subscribe(false); }

// Drops the old connection first, so a repeated call cannot count one event twice. With `on` false
// it ends there.
void MissionPassenger::Subscribe(bool on) {
  _signal.Disconnect();
  if (!on || _missionData == nullptr) return;
  switch (_missionData->missionStageType) {
    case MissionStageType::CheckIn:
    case MissionStageType::Gate:
    case MissionStageType::Security:
      // The handler reads _missionData unchecked, so the record has to stay set while the signal
      // is connected.
      _signal = QuestPropagation::PassengerProgressPropagation.Add(*this, [this](BuildingType type) {
        if (type == _missionData->buildingType) UpdateProgress(1);
      });
      break;
    case MissionStageType::Coffee:
    case MissionStageType::Burger:
    case MissionStageType::FreeShop:
    case MissionStageType::ClothingStore:
      _signal = QuestPropagation::PassengerProgressCashKitchenDeskPropagation.Add(
          *this, [this](MissionStageType stage, BuildingType type) {
            // Both must match: a Coffee mission ignores a report from Burger even if the building
            // type is the same.
            if (stage == _missionData->missionStageType && type == _missionData->buildingType) UpdateProgress(1);
          });
      break;
    case MissionStageType::AirPlaneMiniGame:
    case MissionStageType::BusMiniGame:
      // Plane and bus games share this signal, so the stage test keeps a bus passenger out of a
      // plane mission.
      _signal = QuestPropagation::RagdollPassengerPropagation.Add(*this, [this](MissionStageType stage) {
        if (stage == _missionData->missionStageType) UpdateProgress(1);
      });
      break;
    case MissionStageType::ShuttleMiniGame:
      _signal = QuestPropagation::ShuttlePassengerPropagation.Add(*this, [this] { UpdateProgress(1); });
      break;
    case MissionStageType::WakeUpEmployee:
      _signal = QuestPropagation::EmployeeWeakUpPropagation.Add(*this, [this] { UpdateProgress(1); });
      break;
    // No signal is connected for these stages, so nothing here adds progress.
    case MissionStageType::Pilot:
    case MissionStageType::None: break;
  }
}

void MissionPassenger::CameraPan() {
  if (IsMissionSuccessful() || _missionData == nullptr) return;
  engine::Transform* target = nullptr;
  switch (_missionData->missionStageType) {
    case MissionStageType::CheckIn: target = TransformOf(GetFirstBuilding(StageType::CheckIn, true)); break;
    case MissionStageType::Security: target = TransformOf(GetFirstBuilding(StageType::Security, true)); break;
    case MissionStageType::Gate: target = TransformOf(GetFirstBuilding(StageType::LandingGate, true)); break;
    case MissionStageType::Coffee:
      target = TransformOf(GetFirstBuilding(RestaurantType::Coffee, _missionData->restaurantStage, true));
      break;
    case MissionStageType::Burger:
      target = TransformOf(GetFirstBuilding(RestaurantType::Burger, _missionData->restaurantStage, true));
      break;
    case MissionStageType::FreeShop:
      target = TransformOf(GetFirstBuilding(StoreType::FreeShop, _missionData->storeStage, true));
      break;
    case MissionStageType::ClothingStore:
      target = TransformOf(GetFirstBuilding(StoreType::Cloth, _missionData->storeStage, true));
      break;
    case MissionStageType::AirPlaneMiniGame: target = PlaneTarget(); break;
    case MissionStageType::BusMiniGame:
      target = _ragdollBusTransform.Get() != nullptr ? &_ragdollBusTransform->GetTransform() : nullptr;
      break;
    case MissionStageType::WakeUpEmployee: target = TiredEmployee(); break;
    case MissionStageType::ShuttleMiniGame:
    case MissionStageType::Pilot:
    case MissionStageType::None: break;
  }
  // Also called with a null target, for example for ShuttleMiniGame, which has no search above, or
  // when no building was found.
  PointAt(target, false);
}

}  // namespace airport
