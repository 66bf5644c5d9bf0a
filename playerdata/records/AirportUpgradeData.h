// Upgrade levels and values of one airport, one pair per work-speed and stamina track.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record. Each field bears the name of the legacy stat of the same track, from which the
/// first airport's record is seeded.
struct AirportUpgradeData {
  std::string airportId;
  // Levels start at 0 in a plainly constructed record but at 1 in one from InitAirportData, so the
  // two are not equal even with the same id.
  std::int32_t CheckInWorkSpeedUpgradeLevel = 0;
  float CheckInWorkSpeedUpgradeValue = 0;
  std::int32_t SecurityWorkSpeedUpgradeLevel = 0;
  float SecurityWorkSpeedUpgradeValue = 0;
  std::int32_t GateWorkSpeedUpgradeLevel = 0;
  float GateWorkSpeedUpgradeValue = 0;
  // Pilots have a work-speed pair but no stamina pair. That makes nine work-speed and eight
  // stamina tracks, 17 in all, or 34 fields besides the id.
  std::int32_t PilotWorkSpeedUpgradeLevel = 0;
  float PilotWorkSpeedUpgradeValue = 0;
  std::int32_t BurgerShopWorkSpeedUpgradeLevel = 0;
  float BurgerShopWorkSpeedUpgradeValue = 0;
  std::int32_t CoffeeShopWorkSpeedUpgradeLevel = 0;
  float CoffeeShopWorkSpeedUpgradeValue = 0;
  std::int32_t ShutterWorkSpeedUpgradeLevel = 0;
  float ShutterWorkSpeedUpgradeValue = 0;
  std::int32_t FreeShopWorkSpeedUpgradeLevel = 0;
  float FreeShopWorkSpeedUpgradeValue = 0;
  std::int32_t ClothingStoreWorkSpeedUpgradeLevel = 0;
  float ClothingStoreWorkSpeedUpgradeValue = 0;
  // The stamina tracks follow in the same order as the work-speed ones, without the pilots.
  std::int32_t CheckInStaminaUpgradeLevel = 0;
  float CheckInStaminaUpgradeValue = 0;
  std::int32_t SecurityStaminaUpgradeLevel = 0;
  float SecurityStaminaUpgradeValue = 0;
  std::int32_t GateStaminaUpgradeLevel = 0;
  float GateStaminaUpgradeValue = 0;
  std::int32_t BurgerShopStaminaUpgradeLevel = 0;
  float BurgerShopStaminaUpgradeValue = 0;
  std::int32_t CoffeeShopStaminaUpgradeLevel = 0;
  float CoffeeShopStaminaUpgradeValue = 0;
  std::int32_t ShutterStaminaUpgradeLevel = 0;
  float ShutterStaminaUpgradeValue = 0;
  std::int32_t FreeShopStaminaUpgradeLevel = 0;
  float FreeShopStaminaUpgradeValue = 0;
  std::int32_t ClothingStoreStaminaUpgradeLevel = 0;
  float ClothingStoreStaminaUpgradeValue = 0;

  /// A fresh record: the given id, every level 1 and every value 0.
  [[nodiscard]] static AirportUpgradeData InitAirportData(std::string airportID) {
    // The values are not assigned below: they keep the 0 of their member initialisers, and only
    // the id and the levels are set.
    AirportUpgradeData record;
    record.SetId(std::move(airportID));
    // The chained assignments from here on set all 17 levels, in groups of 3, 3, 2, 3, 3 and 3. A
    // track added to the struct must be added here too; if forgotten, it compiles and its level
    // stays 0 in fresh records.
    record.CheckInWorkSpeedUpgradeLevel = record.SecurityWorkSpeedUpgradeLevel = record.GateWorkSpeedUpgradeLevel = 1;
    record.PilotWorkSpeedUpgradeLevel = record.BurgerShopWorkSpeedUpgradeLevel =
        record.CoffeeShopWorkSpeedUpgradeLevel = 1;
    record.ShutterWorkSpeedUpgradeLevel = record.FreeShopWorkSpeedUpgradeLevel = 1;
    record.ClothingStoreWorkSpeedUpgradeLevel = record.CheckInStaminaUpgradeLevel = record.SecurityStaminaUpgradeLevel =
        1;
    record.GateStaminaUpgradeLevel = record.BurgerShopStaminaUpgradeLevel = record.CoffeeShopStaminaUpgradeLevel = 1;
    record.ShutterStaminaUpgradeLevel = record.FreeShopStaminaUpgradeLevel = record.ClothingStoreStaminaUpgradeLevel =
        1;
    return record;
  }
  /// Replaces only the id.
  void SetId(std::string id) { airportId = std::move(id); }

  // Hands each field to the visitor under a fixed name: the id first, then level and value of each
  // track in declaration order. The list is kept by hand, so a new member stays unknown to
  // visitors until it gets a line here, although the comparison below already includes it. The
  // method is not const and so cannot be called on a const record.
  void VisitFields(engine::FieldVisitor& v) {
    // The names are plain strings, independent of the members. Renaming a member leaves its string
    // as it was, while editing a string changes the name that visitors receive. Each string must
    // stay paired with its own member, since the compiler does not notice two swapped fields of
    // the same type.
    engine::Field(v, "airportId", airportId);
    engine::Field(v, "CheckInWorkSpeedUpgradeLevel", CheckInWorkSpeedUpgradeLevel);
    engine::Field(v, "CheckInWorkSpeedUpgradeValue", CheckInWorkSpeedUpgradeValue);
    engine::Field(v, "SecurityWorkSpeedUpgradeLevel", SecurityWorkSpeedUpgradeLevel);
    engine::Field(v, "SecurityWorkSpeedUpgradeValue", SecurityWorkSpeedUpgradeValue);
    engine::Field(v, "GateWorkSpeedUpgradeLevel", GateWorkSpeedUpgradeLevel);
    engine::Field(v, "GateWorkSpeedUpgradeValue", GateWorkSpeedUpgradeValue);
    // This is the only pair for pilots; the stamina part below goes from the gate straight to the
    // burger shop.
    engine::Field(v, "PilotWorkSpeedUpgradeLevel", PilotWorkSpeedUpgradeLevel);
    engine::Field(v, "PilotWorkSpeedUpgradeValue", PilotWorkSpeedUpgradeValue);
    engine::Field(v, "BurgerShopWorkSpeedUpgradeLevel", BurgerShopWorkSpeedUpgradeLevel);
    engine::Field(v, "BurgerShopWorkSpeedUpgradeValue", BurgerShopWorkSpeedUpgradeValue);
    engine::Field(v, "CoffeeShopWorkSpeedUpgradeLevel", CoffeeShopWorkSpeedUpgradeLevel);
    engine::Field(v, "CoffeeShopWorkSpeedUpgradeValue", CoffeeShopWorkSpeedUpgradeValue);
    engine::Field(v, "ShutterWorkSpeedUpgradeLevel", ShutterWorkSpeedUpgradeLevel);
    engine::Field(v, "ShutterWorkSpeedUpgradeValue", ShutterWorkSpeedUpgradeValue);
    engine::Field(v, "FreeShopWorkSpeedUpgradeLevel", FreeShopWorkSpeedUpgradeLevel);
    engine::Field(v, "FreeShopWorkSpeedUpgradeValue", FreeShopWorkSpeedUpgradeValue);
    engine::Field(v, "ClothingStoreWorkSpeedUpgradeLevel", ClothingStoreWorkSpeedUpgradeLevel);
    engine::Field(v, "ClothingStoreWorkSpeedUpgradeValue", ClothingStoreWorkSpeedUpgradeValue);
    // The stamina pairs begin here. Their names differ from the work-speed ones only in the middle
    // word, which is easy to miss when copying lines.
    engine::Field(v, "CheckInStaminaUpgradeLevel", CheckInStaminaUpgradeLevel);
    engine::Field(v, "CheckInStaminaUpgradeValue", CheckInStaminaUpgradeValue);
    engine::Field(v, "SecurityStaminaUpgradeLevel", SecurityStaminaUpgradeLevel);
    engine::Field(v, "SecurityStaminaUpgradeValue", SecurityStaminaUpgradeValue);
    engine::Field(v, "GateStaminaUpgradeLevel", GateStaminaUpgradeLevel);
    engine::Field(v, "GateStaminaUpgradeValue", GateStaminaUpgradeValue);
    engine::Field(v, "BurgerShopStaminaUpgradeLevel", BurgerShopStaminaUpgradeLevel);
    engine::Field(v, "BurgerShopStaminaUpgradeValue", BurgerShopStaminaUpgradeValue);
    engine::Field(v, "CoffeeShopStaminaUpgradeLevel", CoffeeShopStaminaUpgradeLevel);
    engine::Field(v, "CoffeeShopStaminaUpgradeValue", CoffeeShopStaminaUpgradeValue);
    engine::Field(v, "ShutterStaminaUpgradeLevel", ShutterStaminaUpgradeLevel);
    engine::Field(v, "ShutterStaminaUpgradeValue", ShutterStaminaUpgradeValue);
    engine::Field(v, "FreeShopStaminaUpgradeLevel", FreeShopStaminaUpgradeLevel);
    engine::Field(v, "FreeShopStaminaUpgradeValue", FreeShopStaminaUpgradeValue);
    engine::Field(v, "ClothingStoreStaminaUpgradeLevel", ClothingStoreStaminaUpgradeLevel);
    engine::Field(v, "ClothingStoreStaminaUpgradeValue", ClothingStoreStaminaUpgradeValue);
  }
  // Compares the id and all 34 levels and values, the floats exactly. Two records of the same
  // airport differ as soon as one level does: after CheckInWorkSpeedUpgradeLevel goes from 1 to 2,
  // the changed record no longer equals its earlier copy. Finding a record by equality therefore
  // takes the complete old record; to find it by airport, compare airportId.
  friend bool operator==(const AirportUpgradeData&, const AirportUpgradeData&) = default;
};

}  // namespace airport
