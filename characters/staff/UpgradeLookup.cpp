/*
 * Maps a member of staff to the upgrade controller in the world that governs it, testing the
 * restaurant kind before the role.
 */
#include "characters/staff/UpgradeLookup.h"

#include "economy/upgrades/UpgradeControllers.h"
#include "engine/core/World.h"

namespace airport {

UpgradeController* FindUpgradeControllerFor(const engine::World& world, EmployeeType type,
                                            RestaurantType workingRestaurantType) {
  // A restaurant kind settles the answer alone: CheckInEmployee with Coffee gives the coffee
  // shop's controller, or null if there is none, without falling back to the role.
  switch (workingRestaurantType) {
    case RestaurantType::Coffee: return world.FindObjectOfType<CoffeeShopUpgradeController>();
    case RestaurantType::Burger: return world.FindObjectOfType<BurgerShopUpgradeController>();
    case RestaurantType::None: break;
  }
  switch (type) {
    case EmployeeType::CheckInEmployee: return world.FindObjectOfType<CheckInUpgradeController>();
    case EmployeeType::SecurityEmployee: return world.FindObjectOfType<SecurityUpgradeController>();
    case EmployeeType::LandingGateEmployee: return world.FindObjectOfType<GateUpgradeController>();
    // Cash desk and shelf staff of one store share a controller, so its upgrades reach both roles.
    case EmployeeType::FreeShopCashDeskEmployee:
    case EmployeeType::FreeShopShelfEmployee: return world.FindObjectOfType<FreeShopUpgradeController>();
    case EmployeeType::ClothingStoreCashDeskEmployee:
    case EmployeeType::ClothingStoreShelfEmployee: return world.FindObjectOfType<ClothingStoreUpgradeController>();
    case EmployeeType::ShuttleDriverEmployee: return world.FindObjectOfType<ShutterUpgradeController>();
    default: return nullptr;
  }
}

}  // namespace airport
