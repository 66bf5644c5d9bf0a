/*
 * Holds the VIP zones back until a landing gate opens, with the saved VIPUnlocked flag deciding
 * whether there is anything left to do. OnEnable subscribes before Start hides the zones, so a
 * gate may open between the two; the handler then saves the flag and Start leaves the zones alone.
 */
#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/SideTutorialZones.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void VIPTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_vipBuildings", _vipBuildings);
  engine::Field(v, "_vipParkingLot", _vipParkingLot);
}

void VIPTutorialManager::Awake() {
  TutorialManagerBase::Awake();
  if (!GameConfig::VipEnabled().Value()) {
    // OnEnable and Start test this flag, so neither subscribes nor hides zones if it still runs
    // after the destroy request.
    _removed = true;
    GetWorld().Destroy(GetGameObject());
  }
}

void VIPTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  // Listening from the start of the level hears the gates restored while the level starts, in
  // whatever order their buy zones and this tutorial start.
  if (_removed || PlayerData::Instance().VIPUnlocked()) return;
  _buildingActivated = BuildingControllerBase::BuildingActivated.Add(
      *this, [this](BuildingType type, bool /*restored*/) { OnBuildingActivated(type); });
}

void VIPTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  _buildingActivated.Disconnect();
}

void VIPTutorialManager::Start() {
  TutorialManagerBase::Start();
  if (_removed) return;
  if (PlayerData::Instance().VIPUnlocked()) {
    _buildingActivated.Disconnect();
    return;
  }
  side_tutorials::HideZones(_vipBuildings);
  _locked = true;
}

void VIPTutorialManager::OnBuildingActivated(BuildingType type) {
  if (type != BuildingType::LandingGateBuilding) return;
  // Disconnecting first makes this a one-time unlock: later gates neither save the flag nor ask
  // for a shot again.
  _buildingActivated.Disconnect();
  PlayerData::Instance().SetVIPUnlocked(true);
  _locked = false;
  side_tutorials::ShowZones(_vipBuildings);
  AskCameraShotLater(kShotWait, side_tutorials::ClosedZone(_vipParkingLot.Get()), kShotSeconds, false);
}

}  // namespace airport
