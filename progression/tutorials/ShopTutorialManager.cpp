/*
 * Keeps the store buy zones hidden until a landing gate building is activated, then unlocks the
 * stores for good in PlayerData and reveals them. Awake decides whether the object stays at all,
 * OnEnable hides the zones and subscribes while stores are still locked, and the activation signal
 * ends the wait. Once the unlock is stored, later enables return early and leave the zones alone.
 */
#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/SideTutorialZones.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

namespace {

// Stores take part in this airport: a store switch is on and the airport has the Store mechanic.
bool StoresActive() {
  // Either switch is enough; only with both off is the airport's mechanic not looked at.
  if (!GameConfig::StoreEnabled().Value() && !GameConfig::NewAirportsEnabled().Value()) return false;
  const EnvironmentController* environment = EnvironmentController::Instance();
  return environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Store);
}

}  // namespace

void ShopTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_shopActivationZones", _shopActivationZones);
}

void ShopTutorialManager::Awake() {
  TutorialManagerBase::Awake();
  if (!StoresActive()) {
    // OnEnable tests this flag, so an object already marked for destruction neither hides zones
    // nor subscribes.
    _removed = true;
    GetWorld().Destroy(GetGameObject());
  }
}

void ShopTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  if (_removed || PlayerData::Instance().StoresUnlocked()) return;
  side_tutorials::HideZones(_shopActivationZones);
  _locked = true;
  _buildingActivated = BuildingControllerBase::BuildingActivated.Add(
      *this, [this](BuildingType type, bool /*restored*/) { OnBuildingActivated(type); });
}

void ShopTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  _buildingActivated.Disconnect();
}

void ShopTutorialManager::OnBuildingActivated(BuildingType type) {
  if (type != BuildingType::LandingGateBuilding) return;
  _buildingActivated.Disconnect();
  PlayerData::Instance().SetStoresUnlocked(true);
  _locked = false;
  side_tutorials::ShowZones(_shopActivationZones);
  // Stays null for an empty list or a first building without a closed zone; the shot is requested
  // either way.
  engine::GameObject* first = nullptr;
  if (!_shopActivationZones.empty()) first = side_tutorials::ClosedZone(_shopActivationZones.front().Get());
  AskCameraShotLater(kShotWait, first, kShotSeconds, false);
}

}  // namespace airport
