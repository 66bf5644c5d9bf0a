// The concrete upgrade tracks: one worker-speed track per staffed building kind and one stamina
// track per kind but pilots, each on its own pair of fields of the airport's upgrade record.
#pragma once

#include "economy/upgrades/UpgradeBase.h"

namespace airport {

// Hands its base pointers to members instead of values, so the track is tied to a pair of fields
// and not to one airport: the same pointers work on any AirportUpgradeData. Level and value must
// name the same building kind and the same sort of track. A mixed-up pair would still compile, as
// the pointers of every kind fit the same constructor parameters, and two tracks would then share
// a saved field.
class CheckInWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(CheckInWorkSpeedUpgrade, "CheckInWorkSpeedUpgrade")

 public:
  // Takes no arguments, so the choice of fields is made by picking the class; a new building kind
  // needs a class of its own and a new pair in the record.
  CheckInWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::CheckInWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::CheckInWorkSpeedUpgradeValue, 0.9f) {}
};

// Kept apart from the check-in track by its fields alone; the third argument is the same 0.9.
class SecurityWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(SecurityWorkSpeedUpgrade, "SecurityWorkSpeedUpgrade")

 public:
  SecurityWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::SecurityWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::SecurityWorkSpeedUpgradeValue, 0.9f) {}
};

// Level and value are saved under the gate's own names, so buying here leaves the security and
// check-in levels as they were.
class GateWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(GateWorkSpeedUpgrade, "GateWorkSpeedUpgrade")

 public:
  GateWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::GateWorkSpeedUpgradeLevel, &AirportUpgradeData::GateWorkSpeedUpgradeValue,
                         0.9f) {}
};

// The one worker-speed track that passes 0.95 where the others pass 0.9. For pilots the value is
// the duration of a flight, and no stamina class stands beside this one, which matches
// PilotUpgradeController::HasStaminaTrack returning false.
class PilotWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(PilotWorkSpeedUpgrade, "PilotWorkSpeedUpgrade")

 public:
  PilotWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::PilotWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::PilotWorkSpeedUpgradeValue, 0.95f) {}
};

// One track serves the whole staff of the burger restaurant, so a purchase is not tied to a single
// employee.
class BurgerShopWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(BurgerShopWorkSpeedUpgrade, "BurgerShopWorkSpeedUpgrade")

 public:
  BurgerShopWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::BurgerShopWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::BurgerShopWorkSpeedUpgradeValue, 0.9f) {}
};

// The coffee shop has its own pair although it is a restaurant too, so the two restaurants
// progress separately.
class CoffeeShopWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(CoffeeShopWorkSpeedUpgrade, "CoffeeShopWorkSpeedUpgrade")

 public:
  CoffeeShopWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::CoffeeShopWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::CoffeeShopWorkSpeedUpgradeValue, 0.9f) {}
};

// Belongs to the VIP shuttles and their drivers, whose controller is ShutterUpgradeController; the
// record's fields use the same spelling.
class ShutterWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(ShutterWorkSpeedUpgrade, "ShutterWorkSpeedUpgrade")

 public:
  ShutterWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::ShutterWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::ShutterWorkSpeedUpgradeValue, 0.9f) {}
};

// Separate from the clothing store's track, even though both stores share the StoreUpgradeBuilding
// zone code.
class FreeShopWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(FreeShopWorkSpeedUpgrade, "FreeShopWorkSpeedUpgrade")

 public:
  FreeShopWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::FreeShopWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::FreeShopWorkSpeedUpgradeValue, 0.9f) {}
};

// The last of the nine worker-speed pairs; each of them is also copied one by one in
// FromLegacyStats, which has to be kept in step with these classes.
class ClothingStoreWorkSpeedUpgrade final : public WorkSpeedUpgrade {
  ENGINE_COMPONENT(ClothingStoreWorkSpeedUpgrade, "ClothingStoreWorkSpeedUpgrade")

 public:
  ClothingStoreWorkSpeedUpgrade()
      : WorkSpeedUpgrade(&AirportUpgradeData::ClothingStoreWorkSpeedUpgradeLevel,
                         &AirportUpgradeData::ClothingStoreWorkSpeedUpgradeValue, 0.9f) {}
};

// Stamina tracks bind a level and a value in the same way but pass no third argument. The saved
// value is not simply what consumers see: UpgradeController::GetUpgradeValue draws anew for a
// stamina track on each call.
class CheckInStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(CheckInStaminaUpgrade, "CheckInStaminaUpgrade")

 public:
  CheckInStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::CheckInStaminaUpgradeLevel,
                       &AirportUpgradeData::CheckInStaminaUpgradeValue) {}
};

class SecurityStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(SecurityStaminaUpgrade, "SecurityStaminaUpgrade")

 public:
  SecurityStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::SecurityStaminaUpgradeLevel,
                       &AirportUpgradeData::SecurityStaminaUpgradeValue) {}
};

// The burger track follows directly, without a pilot class in between, because the record has no
// stamina fields for pilots.
class GateStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(GateStaminaUpgrade, "GateStaminaUpgrade")

 public:
  GateStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::GateStaminaUpgradeLevel, &AirportUpgradeData::GateStaminaUpgradeValue) {}
};

class BurgerShopStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(BurgerShopStaminaUpgrade, "BurgerShopStaminaUpgrade")

 public:
  BurgerShopStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::BurgerShopStaminaUpgradeLevel,
                       &AirportUpgradeData::BurgerShopStaminaUpgradeValue) {}
};

class CoffeeShopStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(CoffeeShopStaminaUpgrade, "CoffeeShopStaminaUpgrade")

 public:
  CoffeeShopStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::CoffeeShopStaminaUpgradeLevel,
                       &AirportUpgradeData::CoffeeShopStaminaUpgradeValue) {}
};

// Same spelling as the worker-speed counterpart: these are the shuttle drivers' stamina fields.
class ShutterStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(ShutterStaminaUpgrade, "ShutterStaminaUpgrade")

 public:
  ShutterStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::ShutterStaminaUpgradeLevel,
                       &AirportUpgradeData::ShutterStaminaUpgradeValue) {}
};

class FreeShopStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(FreeShopStaminaUpgrade, "FreeShopStaminaUpgrade")

 public:
  FreeShopStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::FreeShopStaminaUpgradeLevel,
                       &AirportUpgradeData::FreeShopStaminaUpgradeValue) {}
};

// Completes eight stamina tracks against nine for worker speed.
class ClothingStoreStaminaUpgrade final : public StaminaUpgrade {
  ENGINE_COMPONENT(ClothingStoreStaminaUpgrade, "ClothingStoreStaminaUpgrade")

 public:
  ClothingStoreStaminaUpgrade()
      : StaminaUpgrade(&AirportUpgradeData::ClothingStoreStaminaUpgradeLevel,
                       &AirportUpgradeData::ClothingStoreStaminaUpgradeValue) {}
};

}  // namespace airport
