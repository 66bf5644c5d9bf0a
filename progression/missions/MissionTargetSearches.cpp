// The searches the mission kinds aim their camera and arrow with, and judge "nothing left" by.
#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "economy/restaurants/CashDeskController.h"
#include "economy/restaurants/KitchenController.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/TableController.h"
#include "economy/stores/ShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreManager.h"
#include "engine/core/GameObject.h"
#include "progression/missions/MissionBase.h"

namespace airport {

namespace {

bool InState(const BuildingControllerBase& building, bool activated) { return building.IsActivated == activated; }

engine::Transform* TransformOf(BuildingControllerBase* building) {
  return building != nullptr ? &building->GetTransform() : nullptr;
}

// The buy zone of a closed building (its own transform when the content names none); none once open.
engine::Transform* ClosedZoneOf(BuildingControllerBase* building) {
  if (building == nullptr || building->IsActivated) return nullptr;
  if (engine::GameObject* zone = building->_closedBuildingActivationZone.Get()) return &zone->GetTransform();
  return &building->GetTransform();
}

}  // namespace

// Tests a single candidate rather than searching: the building comes back unchanged if its open
// state equals `activated`, otherwise null.
BuildingControllerBase* MissionBase::FindBuildingControllerBase(BuildingControllerBase* building, bool activated) {
  return building != nullptr && InState(*building, activated) ? building : nullptr;
}

// Searches managers in pipeline order, then each one's buildings in list order, and needs the
// building to be in use as well as in the wanted state. If the first manager of a stage has only
// closed buildings and `activated` is true, the search goes on to the next manager of that stage.
BuildingControllerBase* MissionBase::GetFirstBuilding(StageType stage, bool activated) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  for (const auto& m : pipeline->BuildingManagers()) {
    const BuildingManager* manager = m.Get();
    if (manager == nullptr || manager->GetStageType() != stage) continue;
    for (const auto& b : manager->StageBuildingControllers()) {
      BuildingControllerBase* building = b.Get();
      if (building != nullptr && building->IsInUse && InState(*building, activated)) return building;
    }
  }
  return nullptr;
}

// Unlike the stage search above, this one does not test IsInUse. It has no early exit: a later
// manager of the same type replaces the earlier result, null included, so with one manager per
// type the result is simply that manager's.
BuildingControllerBase* MissionBase::GetFirstBuilding(RestaurantType type, RestaurantStage stage, bool activated) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  BuildingControllerBase* found = nullptr;
  for (const auto& r : pipeline->RestaurantManagers()) {
    const RestaurantManager* restaurant = r.Get();
    if (restaurant == nullptr || restaurant->GetRestaurantType() != type) continue;
    switch (stage) {
      case RestaurantStage::Kitchen:
        found = FindBuildingControllerBase(restaurant->KitchenControllers(), activated);
        break;
      case RestaurantStage::CashDesk:
        found = FindBuildingControllerBase(restaurant->CashDeskControllers(), activated);
        break;
      case RestaurantStage::Table: found = FindBuildingControllerBase(restaurant->TableControllers(), activated); break;
      case RestaurantStage::RestaurantBuilding:
        found = FindBuildingControllerBase(restaurant->GetRestaurantController(), activated);
        break;
      case RestaurantStage::None: found = nullptr; break;
    }
  }
  return found;
}

engine::Transform* MissionBase::GetFirstBuildingTransform(RestaurantType type, RestaurantStage stage, bool activated) {
  BuildingControllerBase* building = GetFirstBuilding(type, stage, activated);
  // For the building itself only a closed one has a target. With `activated` false a closed
  // restaurant is found and its buy zone returned; with true an open one is found and ClosedZoneOf
  // turns it into null.
  if (stage == RestaurantStage::RestaurantBuilding) return ClosedZoneOf(building);
  return TransformOf(building);
}

// Follows the restaurant search: no IsInUse test, and the last manager of the type decides.
BuildingControllerBase* MissionBase::GetFirstBuilding(StoreType type, StoreStage stage, bool activated) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  BuildingControllerBase* found = nullptr;
  for (const auto& s : pipeline->StoreManagers()) {
    const StoreManager* store = s.Get();
    if (store == nullptr || store->GetStoreType() != type) continue;
    StoreController* building = store->GetStoreController();
    switch (stage) {
      // `activated` plays no part in this case: the store is returned while it is closed and null
      // once it is open.
      case StoreStage::StoreBuilding: found = building != nullptr && !building->IsActivated ? building : nullptr; break;
      // The store controller itself is the result for the cash desk, so the desk counts as open
      // exactly when the store does.
      case StoreStage::CashDesk: found = FindBuildingControllerBase(building, activated); break;
      case StoreStage::Shelf: {
        // Cleared first, so a store with no shelf in the wanted state gives null and not the find
        // of an earlier manager.
        found = nullptr;
        for (ShelfController* shelf : store->ShelfControllers()) {
          if (shelf != nullptr && InState(*shelf, activated)) {
            found = shelf;
            // Leaves only the shelf loop, keeping the first match in list order; the break below
            // it ends the case.
            break;
          }
        }
        break;
      }
      case StoreStage::None: found = nullptr; break;
    }
  }
  return found;
}

engine::Transform* MissionBase::GetFirstBuildingTransform(StoreType type, StoreStage stage, bool activated) {
  BuildingControllerBase* building = GetFirstBuilding(type, stage, activated);
  // The search already returns only closed stores for this stage, so the result is the buy zone,
  // or the store's own transform without one, whatever `activated` says.
  if (stage == StoreStage::StoreBuilding) return ClosedZoneOf(building);
  return TransformOf(building);
}

}  // namespace airport
