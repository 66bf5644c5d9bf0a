/*
 * Counts hirings of the record's role and also accepts the mission as done when the world already
 * has the staff it asks for. The signal handler feeds the base's UpdateProgress, while
 * IsMissionSuccessful picks a staffing check by role: buildings, pilots, restaurants, stores or
 * shuttle drivers. The helpers only read managers and player data, and they answer false when the
 * manager they need is absent, so the mission then rests on its counter.
 */
#include "progression/missions/MissionHireEmployee.h"

#include <cstdint>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/PipelineManager.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/stores/StoreManager.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {

const BuildingManager* FirstManager(StageType stage) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  return pipeline != nullptr ? pipeline->FirstManagerOf(stage) : nullptr;
}

// Buildings not in use are passed over, so a stage whose manager has none in use counts as
// staffed. With three in use and two assigned, the result is false.
bool EveryBuildingStaffed(StageType stage) {
  const BuildingManager* manager = FirstManager(stage);
  if (manager == nullptr) return false;
  for (const auto& b : manager->StageBuildingControllers()) {
    const BuildingControllerBase* building = b.Get();
    if (building != nullptr && building->IsInUse && building->AssignedEmployee() == nullptr) return false;
  }
  return true;
}

// Compares the gates in use with the pilot count saved for the current airport, so one pilot per
// gate in use is the goal.
bool AllPilotsHired() {
  const BuildingManager* gates = FirstManager(StageType::LandingGate);
  const EnvironmentController* environment = EnvironmentController::Instance();
  if (gates == nullptr || environment == nullptr) return false;
  std::int32_t inUse = 0;
  for (const auto& b : gates->StageBuildingControllers())
    if (b.Get() != nullptr && b->IsInUse) ++inUse;
  const auto pilots = PlayerData::Instance().PilotData();
  for (int i = 0; i < pilots->Count(); ++i) {
    const PilotData& entry = (*pilots)[i];
    // The first entry for this airport decides. Three gates in use and a PilotCount of 3 is done;
    // putting a fourth gate to use makes it false again until the count follows.
    if (entry.AirportID == environment->ID()) return inUse == entry.PilotCount;
  }
  // Reached when player data has no entry for this airport, which counts as no pilots hired, even
  // with no gate in use.
  return false;
}

const RestaurantManager* FirstRestaurant(RestaurantType type) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  for (const auto& r : pipeline->RestaurantManagers())
    if (r.Get() != nullptr && r->GetRestaurantType() == type) return r.Get();
  return nullptr;
}

const StoreManager* FirstStore(StoreType type) {
  const PipelineManager* pipeline = PipelineManager::Instance();
  if (pipeline == nullptr) return nullptr;
  for (const auto& s : pipeline->StoreManagers())
    if (s.Get() != nullptr && s->GetStoreType() == type) return s.Get();
  return nullptr;
}

bool RestaurantStaffed(RestaurantType type, EmployeeType role) {
  const RestaurantManager* restaurant = FirstRestaurant(type);
  return restaurant != nullptr && restaurant->CanHireEmployee(role);
}

// None as the needed type means the store has no role left to fill. The question covers the whole
// store, so cash desk and shelf records get the same answer.
bool StoreStaffed(StoreType type) {
  const StoreManager* store = FirstStore(type);
  return store != nullptr && store->GetEmployeeNeededType(type) == EmployeeType::None;
}

constexpr std::int32_t kShuttleDrivers = 4;

}  // namespace

bool MissionHireEmployee::IsMissionSuccessful() const {
  // The counter comes first, so a mission whose hirings were all counted is done without a look at
  // the world.
  if (MissionBase::IsMissionSuccessful()) return true;
  if (_missionData == nullptr) return false;
  switch (_missionData->employeeType) {
    case EmployeeType::CheckInEmployee:
    case EmployeeType::SecurityEmployee:
    // These three roles share one check because the record's stageType already says which
    // buildings to look at.
    case EmployeeType::LandingGateEmployee: return EveryBuildingStaffed(_missionData->stageType);
    case EmployeeType::Pilot: return AllPilotsHired();
    case EmployeeType::BurgerKitchenEmployee:
    case EmployeeType::BurgerCashDeskEmployee:
    case EmployeeType::BurgerCleanerEmployee:
      return RestaurantStaffed(RestaurantType::Burger, _missionData->employeeType);
    case EmployeeType::CoffeeKitchenEmployee:
    case EmployeeType::CoffeeCashDeskEmployee:
    case EmployeeType::CoffeeCleanerEmployee:
      return RestaurantStaffed(RestaurantType::Coffee, _missionData->employeeType);
    case EmployeeType::FreeShopCashDeskEmployee:
    case EmployeeType::FreeShopShelfEmployee: return StoreStaffed(StoreType::FreeShop);
    case EmployeeType::ClothingStoreCashDeskEmployee:
    case EmployeeType::ClothingStoreShelfEmployee: return StoreStaffed(StoreType::Cloth);
    case EmployeeType::ShuttleDriverEmployee: {
      const EmployeeManager* employees = EmployeeManager::Instance();
      if (employees == nullptr) return false;
      std::int32_t drivers = 0;
      // Hired staff of all roles are in one list, so drivers are picked out by placement; empty
      // handles are skipped before they are read.
      for (const auto& e : employees->HiredEmployees())
        if (e.Get() != nullptr && e->EmployeePlacement() == EmployeeType::ShuttleDriverEmployee) ++drivers;
      // An exact match with kShuttleDrivers: three drivers leave the mission open, the fourth
      // meets it.
      return drivers == kShuttleDrivers;
    }
    default: return false;
  }
}

void MissionHireEmployee::OnEnable() {
  _signal = QuestPropagation::HiredEmployeePropagation.Add(*this, [this](EmployeeType role) {
    // The role must match exactly: a Burger cleaner doesn't count for a record that asks for a
    // Coffee cleaner.
    if (_missionData != nullptr && role == _missionData->employeeType) UpdateProgress(1);
  });
}

void MissionHireEmployee::OnDisable() { _signal.Disconnect(); }

void MissionHireEmployee::CameraPan() {
  // Besides finished missions, this keeps a missing record from being read for its stage below.
  if (IsMissionSuccessful() || _missionData == nullptr) return;
  if (const QuestManager* chain = QuestManager::Instance())
    PointAt(chain->GetHireOfficePos(_missionData->missionStageType), false);
}

}  // namespace airport
