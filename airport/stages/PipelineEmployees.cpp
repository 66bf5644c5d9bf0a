// The pipeline's re-creation of the saved staff at the start of a level.
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/ShutterManager.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/HireSite.h"
#include "economy/hiring/StoreHireSite.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"

namespace airport {
namespace {

// Stamped on each record converted from the older list. AssignEmployeesToBuildings compares it
// with the environment's ID, so converted staff appear only where the two are equal.
constexpr const char* kFirstAirportId = "d4c7b1bd-9373-497b-a693-5b873451b1aa";

/// Roles whose buildings belong to a restaurant or a store: re-created only through their site.
bool IsSiteRole(EmployeeType role) {
  // A role missing from this list is handled as stage or shuttle staff and is never offered to a
  // site.
  switch (role) {
    case EmployeeType::BurgerKitchenEmployee:
    case EmployeeType::BurgerCashDeskEmployee:
    case EmployeeType::BurgerCleanerEmployee:
    case EmployeeType::CoffeeKitchenEmployee:
    case EmployeeType::CoffeeCashDeskEmployee:
    case EmployeeType::CoffeeCleanerEmployee:
    case EmployeeType::FreeShopCashDeskEmployee:
    case EmployeeType::FreeShopShelfEmployee:
    case EmployeeType::ClothingStoreCashDeskEmployee:
    case EmployeeType::ClothingStoreShelfEmployee: return true;
    default: return false;
  }
}

// Tells whether a saved employee may be put here: the building is opened, has no staff and wants
// exactly this role. The info pointer is tested before it is read, so a building without
// information takes nobody.
bool TakesSaved(const BuildingControllerBase& building, EmployeeType role) {
  const BuildingInformation* info = building.GetBuildingInformation();
  return building.IsActivated && !building.IsEmployeeOnProcessing(false, true) && info != nullptr &&
         info->NeededEmployeeType() == role;
}

// Spawning comes first, so a failed spawn leaves the building untouched. The employee is set up
// for its role, by the site when there is one, before the manager and the building get hold of it;
// the ready flag is raised last.
void PlaceSavedEmployee(EmployeeManager& manager, EmployeeType role, BuildingControllerBase& building, HireSite* site,
                        engine::Transform* parent) {
  EmployeeController* employee = manager.SpawnEmployee(role, manager.SpawnPointOf(role), parent);
  if (employee == nullptr) return;
  if (site != nullptr) {
    site->InitializeEmployee(*employee, role);
  } else {
    employee->Initialize(role);
  }
  manager.RegisterEmployee(*employee);
  building.AssignEmployee(employee, false);
  building.IsEmployeeReadyForWork = true;
}

}  // namespace

void PipelineManager::UpdateEmployeeList() {
  PlayerData& data = PlayerData::Instance();
  const auto saved = data.NewHiredEmployeeData();
  // Any record in the newer list blocks the conversion, so repeated starts add nothing twice:
  // three old records give three new ones, and the next call sees a count of 3 and returns.
  if (saved->Count() > 0) return;
  for (const EmployeeData& old : *data.HiredEmployeeData())
    saved->Add(NewEmployeeData{old.employeePlacement, kFirstAirportId});
}

void PipelineManager::AssignEmployeesToBuildings() {
  EmployeeManager* manager = EmployeeManager::Instance();
  const EnvironmentController* environment = EnvironmentController::Instance();
  if (manager == nullptr || environment == nullptr) return;
  // Must precede the role list below, or staff converted just now would be missed on this start.
  UpdateEmployeeList();
  std::vector<EmployeeType> roles;
  for (const NewEmployeeData& record : *PlayerData::Instance().NewHiredEmployeeData())
    if (record.airportID == environment->ID()) roles.push_back(record.employeePlacement);

  std::vector<HireSite*> sites;
  // Owns the store adapters for the length of this call; `sites` only borrows them.
  std::vector<std::unique_ptr<StoreHireSite>> stores;
  for (StoreManager* store : GetWorld().FindObjectsOfType<StoreManager>())
    stores.push_back(std::make_unique<StoreHireSite>(*store));
  for (const auto& store : stores) sites.push_back(store.get());
  for (engine::Component* component : GetWorld().FindObjectsOfType<engine::Component>())
    if (auto* site = dynamic_cast<HireSite*>(component)) sites.push_back(site);
  const ShutterManager* shuttles = GetWorld().FindObjectOfType<ShutterManager>(true);
  const bool shuttlesOn = (GameConfig::VipEnabled() || GameConfig::NewAirportsEnabled()) &&
                          environment->HasMechanic(EnvironmentMechanics::Vip);

  for (EmployeeType role : roles) {
    if (IsSiteRole(role)) continue;
    BuildingControllerBase* target = nullptr;
    // With shuttles off, a saved driver is looked up among the pipeline's own buildings instead.
    if (role == EmployeeType::ShuttleDriverEmployee && shuttlesOn) {
      if (shuttles != nullptr)
        for (const auto& handle : shuttles->BuildingControllerBases())
          if (BuildingControllerBase* b = handle.Get(); b != nullptr && TakesSaved(*b, role)) {
            target = b;
            break;
          }
    } else {
      for (const auto& handle : _buildingControllerBases)
        if (BuildingControllerBase* b = handle.Get(); b != nullptr && TakesSaved(*b, role)) {
          target = b;
          break;
        }
    }
    if (target != nullptr) PlaceSavedEmployee(*manager, role, *target, nullptr, nullptr);
  }
  // Restaurant staff, then store staff (parented to the pipeline), each through the first site
  // that offers a building for the role.
  for (int pass = 0; pass < 2; ++pass) {
    for (EmployeeType role : roles) {
      if (!IsSiteRole(role)) continue;
      // A range test: it holds only while the store roles are neighbours in the enum with no
      // restaurant role between them.
      const bool store =
          role >= EmployeeType::FreeShopCashDeskEmployee && role <= EmployeeType::ClothingStoreShelfEmployee;
      if (store != (pass == 1)) continue;
      for (HireSite* site : sites) {
        // Asked afresh for each record, since the previous placement may have filled a building.
        // An empty offer or a null first building passes the record to the next site.
        const std::vector<BuildingControllerBase*> offered = site->CanHireEmployeeBuildings(role);
        if (offered.empty() || offered.front() == nullptr) continue;
        PlaceSavedEmployee(*manager, role, *offered.front(), site, store ? &GetTransform() : nullptr);
        break;
      }
    }
  }
}

}  // namespace airport
