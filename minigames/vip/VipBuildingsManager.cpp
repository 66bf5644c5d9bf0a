/*
 * Chooses between two sets of buildings once, at start, and switches each set's objects to match.
 * Retire first releases the employee of a building about to be hidden. The walkable region is
 * opened last, after the box over it has been switched, because the result of that switch decides
 * it.
 */
#include "minigames/vip/VipBuildingsManager.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "playerdata/GameConfig.h"

namespace airport {

bool VipBuildingsManager::AreVipsOn() {
  if (!GameConfig::VipEnabled() && !GameConfig::NewAirportsEnabled()) return false;
  const EnvironmentController* environment = EnvironmentController::Instance();
  // A missing environment counts as VIPs off, so the instance must exist before Start runs.
  return environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Vip);
}

void VipBuildingsManager::Retire(BuildingControllerBase& building) {
  if (!building.IsEmployeeReadyForWork) return;
  // Cleared before the search, so a second call returns at once and fires nobody twice.
  building.IsEmployeeReadyForWork = false;
  EmployeeController* employee = building.GetGameObject().GetComponentInChildren<EmployeeController>(true);
  if (employee == nullptr) return;
  // Fired before the Destroy, while the employee object still exists.
  if (EmployeeManager* staff = EmployeeManager::Instance()) staff->FireEmployee(employee);
  GetWorld().Destroy(employee->GetGameObject());
}

void VipBuildingsManager::Start() {
  const bool on = AreVipsOn();
  for (const auto& h : VipEnabledBuildings)
    if (BuildingControllerBase* building = h.Get()) building->GetGameObject().SetActive(on);
  for (const auto& h : VipDisabledBuildings) {
    BuildingControllerBase* building = h.Get();
    if (building == nullptr) continue;
    // Their staff is let go only when the VIP buildings take their place: a level without VIPs
    // keeps the staff hired there.
    if (on) Retire(*building);
    building->GetGameObject().SetActive(!on);
    building->IsInUse = !on;
  }
  bool blocked = false;
  if (AstarTriggerBehaviour* region = _unlockableRegion.Get()) {
    region->GetGameObject().SetActive(!on);
    // Read from the hierarchy, not from `on`: a box switched on under an inactive parent does not
    // block. With no box set, the region opens even when VIPs are off.
    blocked = region->GetGameObject().ActiveInHierarchy();
  }
  if (!blocked)
    if (AstarGridManager* grid = AstarGridManager::Instance()) grid->ToggleRegion(RegionTag::Unlockable1, true);
}

void VipBuildingsManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "VipEnabledBuildings", VipEnabledBuildings);
  engine::Field(v, "VipDisabledBuildings", VipDisabledBuildings);
  engine::Field(v, "_unlockableRegion", _unlockableRegion);
}

}  // namespace airport
