/*
 * Makes the upgrade component types known to the engine's registry in one call, grouped as
 * manager, controllers, speed tracks and stamina tracks.
 */
#include "economy/upgrades/UpgradeComponents.h"

#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeManager.h"
#include "economy/upgrades/UpgradeTracks.h"

namespace airport {

// Only concrete classes are listed; the abstract UpgradeBase and UpgradeTrack cannot be created
// and so have no entry. A new controller or track needs its own line here.
void RegisterUpgradeComponents(engine::ComponentRegistry& registry) {
  registry.Register<UpgradeManager>();
  registry.Register<CheckInUpgradeController>();
  registry.Register<SecurityUpgradeController>();
  registry.Register<GateUpgradeController>();
  registry.Register<PilotUpgradeController>();
  registry.Register<BurgerShopUpgradeController>();
  registry.Register<CoffeeShopUpgradeController>();
  registry.Register<ShutterUpgradeController>();
  registry.Register<FreeShopUpgradeController>();
  registry.Register<ClothingStoreUpgradeController>();
  registry.Register<CheckInWorkSpeedUpgrade>();
  registry.Register<SecurityWorkSpeedUpgrade>();
  registry.Register<GateWorkSpeedUpgrade>();
  registry.Register<PilotWorkSpeedUpgrade>();
  registry.Register<BurgerShopWorkSpeedUpgrade>();
  registry.Register<CoffeeShopWorkSpeedUpgrade>();
  registry.Register<ShutterWorkSpeedUpgrade>();
  registry.Register<FreeShopWorkSpeedUpgrade>();
  registry.Register<ClothingStoreWorkSpeedUpgrade>();
  // Eight stamina tracks stand against nine speed tracks, because there is none for pilots.
  // UpgradeController therefore asks HasStaminaTrack() before it uses or checks a stamina track.
  registry.Register<CheckInStaminaUpgrade>();
  registry.Register<SecurityStaminaUpgrade>();
  registry.Register<GateStaminaUpgrade>();
  registry.Register<BurgerShopStaminaUpgrade>();
  registry.Register<CoffeeShopStaminaUpgrade>();
  registry.Register<ShutterStaminaUpgrade>();
  registry.Register<FreeShopStaminaUpgrade>();
  registry.Register<ClothingStoreStaminaUpgrade>();
}

}  // namespace airport
