// The upgrade controllers of the staffed building kinds, one of each per level.
#pragma once

#include "economy/upgrades/UpgradeController.h"

namespace airport {

/// Serves check-in buildings and their staff.
class CheckInUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(CheckInUpgradeController, "CheckInUpgradeController")
};

/// Serves security lanes and their staff.
class SecurityUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(SecurityUpgradeController, "SecurityUpgradeController")
};

/// Serves landing gates and their staff.
class GateUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(GateUpgradeController, "GateUpgradeController")
};

/// Serves pilots (worker speed is the duration of a flight; no stamina track).
class PilotUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(PilotUpgradeController, "PilotUpgradeController")
 protected:
  [[nodiscard]] bool HasStaminaTrack() const override { return false; }
};

/// Serves every member of staff of the burger restaurant.
class BurgerShopUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(BurgerShopUpgradeController, "BurgerShopUpgradeController")
};

/// Serves every member of staff of the coffee shop.
class CoffeeShopUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(CoffeeShopUpgradeController, "CoffeeShopUpgradeController")
};

/// Serves VIP shuttles and their drivers.
class ShutterUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(ShutterUpgradeController, "ShutterUpgradeController")
};

/// Serves the free shop and its staff.
class FreeShopUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(FreeShopUpgradeController, "FreeShopUpgradeController")
};

/// Serves the clothing store and its staff.
class ClothingStoreUpgradeController final : public UpgradeController {
  ENGINE_COMPONENT(ClothingStoreUpgradeController, "ClothingStoreUpgradeController")
};

}  // namespace airport
