#include "characters/staff/UpgradeLookup.h"

#include "economy/upgrades/UpgradeController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace airport {

std::string_view UpgradeControllerKindFor(EmployeeType type, RestaurantType workingRestaurantType) {
  switch (workingRestaurantType) {
    case RestaurantType::Coffee: return "CoffeeShopUpgradeController";
    case RestaurantType::Burger: return "BurgerShopUpgradeController";
    case RestaurantType::None: break;
  }
  switch (type) {
    case EmployeeType::CheckInEmployee: return "CheckInUpgradeController";
    case EmployeeType::SecurityEmployee: return "SecurityUpgradeController";
    case EmployeeType::LandingGateEmployee: return "GateUpgradeController";
    case EmployeeType::FreeShopCashDeskEmployee:
    case EmployeeType::FreeShopShelfEmployee: return "FreeShopUpgradeController";
    case EmployeeType::ClothingStoreCashDeskEmployee:
    case EmployeeType::ClothingStoreShelfEmployee: return "ClothingStoreUpgradeController";
    case EmployeeType::ShuttleDriverEmployee: return "ShutterUpgradeController";
    default: return {};
  }
}

UpgradeController* FindUpgradeControllerFor(const engine::World& world, EmployeeType type,
                                            RestaurantType workingRestaurantType) {
  const std::string_view kind = UpgradeControllerKindFor(type, workingRestaurantType);
  if (kind.empty()) return nullptr;
  for (engine::Component* component : world.FindObjectsOfType<engine::Component>()) {
    std::string_view name = component->TypeName();
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (name != kind) continue;
    if (auto* controller = dynamic_cast<UpgradeController*>(component)) return controller;
  }
  return nullptr;
}

}  // namespace airport
