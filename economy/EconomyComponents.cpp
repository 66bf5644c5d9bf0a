/*
 * Hands one registry to the economy's registration: two record components are registered directly,
 * and each remaining area adds its own through its Register function. A new component in one of
 * those areas belongs in that area's function; a new area needs its call here.
 */
#include "economy/EconomyComponents.h"

#include "economy/hiring/HiringComponents.h"
#include "economy/pilots/PilotComponents.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/RestaurantComponents.h"
#include "economy/stores/StoreComponents.h"
#include "economy/upgrades/UpgradeComponents.h"
#include "economy/upgradezones/UpgradeZoneComponents.h"
#include "economy/vending/VendingComponents.h"

namespace airport {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
  registry.Register<AirportDataRecorder>();
  registry.Register<BuildingInformation>();
  RegisterUpgradeComponents(registry);
  RegisterPilotComponents(registry);
  RegisterStoreComponents(registry);
  RegisterVendingComponents(registry);
  RegisterHiringComponents(registry);
  RegisterUpgradeZoneComponents(registry);
  RegisterRestaurantComponents(registry);
}

}  // namespace airport
