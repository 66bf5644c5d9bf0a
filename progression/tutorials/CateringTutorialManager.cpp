#include "airport/buildings/BuildingControllerBase.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/SideTutorialZones.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport {

void CateringTutorialManager::VisitFields(engine::FieldVisitor& v) {
  TutorialManagerBase::VisitFields(v);
  engine::Field(v, "_restaurants", _restaurants);
}

BuildingContainer* CateringTutorialManager::TargetRestaurant() const {
  return _restaurants.empty() ? nullptr : _restaurants.front().Get();
}

void CateringTutorialManager::OnEnable() {
  TutorialManagerBase::OnEnable();
  // Listening from the start of the level hears the gates restored while the level starts.
  if (PlayerData::Instance().CateringUnlocked()) return;
  _buildingActivated = BuildingControllerBase::BuildingActivated.Add(
      *this, [this](BuildingType type, bool /*restored*/) { OnBuildingActivated(type); });
}

void CateringTutorialManager::OnDisable() {
  TutorialManagerBase::OnDisable();
  _buildingActivated.Disconnect();
}

void CateringTutorialManager::Start() {
  TutorialManagerBase::Start();
  if (PlayerData::Instance().CateringUnlocked()) {
    _buildingActivated.Disconnect();
    return;
  }
  side_tutorials::HideZones(_restaurants, true);
  _locked = !_restaurants.empty();
}

void CateringTutorialManager::OnBuildingActivated(BuildingType type) {
  if (type != BuildingType::LandingGateBuilding) return;
  _buildingActivated.Disconnect();
  PlayerData::Instance().SetCateringUnlocked(true);
  _locked = false;
  side_tutorials::ShowZones(_restaurants, true);
  AskCameraShotLater(kShotWait, side_tutorials::ClosedZone(TargetRestaurant()), kShotSeconds, false);
  if (engine::GameObject* truck = _waitingTruck.Get()) {
    _waitingTruck = engine::Handle<engine::GameObject>();
    StartTruckTutorial(truck->GetTransform());
  }
}

void CateringTutorialManager::StartTruckTutorial(engine::Transform& truckBulkTransform) {
  // While the restaurants are hidden the truck has nothing to show: its lesson waits for them.
  if (_locked) {
    _waitingTruck = &truckBulkTransform.GetGameObject();
    return;
  }
  // The restaurants start before the tutorials: the lesson may come before this one's start.
  TakeMissionFlag();
  EnableIndicators(&truckBulkTransform, VerticalIndicator.Get(), HorizontalIndicator.Get(), kArrowOffset);
  _truckTutorialShown = true;
}

void CateringTutorialManager::FinishTruckTutorial() {
  _waitingTruck = engine::Handle<engine::GameObject>();
  if (_truckTutorialShown) {
    DisableIndicators(VerticalIndicator.Get(), HorizontalIndicator.Get());
    _truckTutorialShown = false;
  }
  PlayerData::Instance().SetTruckTutorialCompleted(true);
}

}  // namespace airport
