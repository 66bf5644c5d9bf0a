#include "minigames/vip/ShuttleController.h"

#include "airport/generation/PassengerGenerator.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "playerdata/PlayerData.h"

namespace airport {

std::string ShuttleController::StopId() const {
  const BuildingInformation* info = GetBuildingInformation();
  return info != nullptr ? info->Id() : std::string();
}

std::int32_t ShuttleController::DrawQuota() { return GetWorld().Rng().Range(kQuotaMin, kQuotaMax + 1); }

ShuttleBehaviour* ShuttleController::GetShuttleBehaviour() const {
  return GetGameObject().GetComponentInChildren<ShuttleBehaviour>(true);
}

void ShuttleController::Start() {
  const std::string id = StopId();
  const auto list = PlayerData::Instance().ShuttleData();
  bool found = false;
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == id) {
      _savedShuttleDatum = (*list)[i];
      found = true;
      break;
    }
  }
  if (!found) {
    const std::int32_t quota = DrawQuota();
    _savedShuttleDatum = ShuttleData{id, quota, quota};
    list->Add(_savedShuttleDatum);
  }
}

void ShuttleController::TryOpenDoor(bool byPlayer) {
  if (!IsActivated || IsBusy) return;
  if (byPlayer) IsPlayerAcceptPassenger = true;
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(true, DoorSeconds);
}

void ShuttleController::TryCloseDoor(bool byPlayer) {
  if (byPlayer) IsPlayerAcceptPassenger = false;
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(false, DoorSeconds);
}

void ShuttleController::RestartPassengerAdmission() {
  if (ShuttleBehaviour* vehicle = GetShuttleBehaviour()) vehicle->ToggleDoor(false, DoorSeconds);
  const std::int32_t quota = DrawQuota();
  IsBusy = false;
  SaveLandingGateDatum(quota, quota);
}

void ShuttleController::SaveLandingGateDatum(std::int32_t currentNumberOfPassenger, std::int32_t quota) {
  if (quota != -1) _savedShuttleDatum.quota = quota;
  _savedShuttleDatum.remainingNumberOfPassengers = currentNumberOfPassenger;
  _savedShuttleDatum.ID = StopId();
  const auto list = PlayerData::Instance().ShuttleData();
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].ID == _savedShuttleDatum.ID) {
      list->RemoveAt(i);
      break;
    }
  }
  list->Add(_savedShuttleDatum);
}

void ShuttleController::ActivateBuilding() {
  if (IsActivated) return;
  BuildingControllerBase::ActivateBuilding();
  RestartPassengerAdmission();
  if (PassengerGenerator* generator = PassengerGenerator::Instance()) generator->CalculateVipProbability();
  if (OnShuttleActivated.HasSubscribers()) OnShuttleActivated.Raise();
}

void ShuttleController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_passengerAcceptanceInteractionZoneCollider", _passengerAcceptanceInteractionZoneCollider);
  engine::Field(v, "_shuttleEnteranceActivationZone", _shuttleEnteranceActivationZone);
}

}  // namespace airport
