/*
 * Adds the staff, store and restaurant upgrade zones, their triggers and the staff room door
 * trigger to the component registry it is given.
 */
#include "economy/upgradezones/UpgradeZoneComponents.h"

#include "economy/upgradezones/RestaurantUpgradeBuilding.h"
#include "economy/upgradezones/StoreUpgradeBuilding.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"

namespace airport {

void RegisterUpgradeZoneComponents(engine::ComponentRegistry& registry) {
  // Each class is registered by its type alone, so a new zone or trigger needs its own line here.
  registry.Register<UpgradeBuilding>();
  registry.Register<UpgradeZoneTrigger>();
  registry.Register<UpgradeZoneDoorTrigger>();
  registry.Register<ClothingStoreUpgradeBuilding>();
  registry.Register<FreeShopUpgradeBuilding>();
  registry.Register<ClothingStoreUpgradeZoneTrigger>();
  registry.Register<FreeShopUpgradeZoneTrigger>();
  registry.Register<RestaurantUpgradeBuilding>();
  registry.Register<RestaurantUpgradeZoneTrigger>();
}

}  // namespace airport
