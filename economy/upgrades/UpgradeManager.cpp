/*
 * Keeps one upgrade record per airport in the list held by PlayerData. Start fills that list from
 * the airport table: an empty list is built in one pass, with the first airport taking over the
 * older statistics, and a list with content is only topped up. After that, callers read a copy
 * through FindAirportRecord or EnsureAirportRecord, change it and hand it to UpdateUpgradeData,
 * which swaps it into the list and raises UpgradePropagation. The class holds no records itself,
 * so a changed copy that is not handed back is lost.
 */
#include "economy/upgrades/UpgradeManager.h"

#include "economy/records/AirportDataRecorder.h"
#include "engine/core/Log.h"
#include "playerdata/PlayerData.h"

namespace airport {
namespace {

/// The first airport's record from the statistics kept before airports had records of their own.
AirportUpgradeData FromLegacyStats(std::string airportId) {
  // Levels and values are copied side by side and not recomputed, so both halves of a pair must be
  // taken over together. Pilots have a worker-speed pair but no stamina pair.
  const PlayerData& data = PlayerData::Instance();
  AirportUpgradeData record;
  record.SetId(std::move(airportId));
  record.CheckInWorkSpeedUpgradeLevel = data.CheckInWorkSpeedUpgradeLevel();
  record.CheckInWorkSpeedUpgradeValue = data.CheckInWorkSpeedUpgradeValue();
  record.SecurityWorkSpeedUpgradeLevel = data.SecurityWorkSpeedUpgradeLevel();
  record.SecurityWorkSpeedUpgradeValue = data.SecurityWorkSpeedUpgradeValue();
  record.GateWorkSpeedUpgradeLevel = data.GateWorkSpeedUpgradeLevel();
  record.GateWorkSpeedUpgradeValue = data.GateWorkSpeedUpgradeValue();
  record.PilotWorkSpeedUpgradeLevel = data.PilotWorkSpeedUpgradeLevel();
  record.PilotWorkSpeedUpgradeValue = data.PilotWorkSpeedUpgradeValue();
  record.BurgerShopWorkSpeedUpgradeLevel = data.BurgerShopWorkSpeedUpgradeLevel();
  record.BurgerShopWorkSpeedUpgradeValue = data.BurgerShopWorkSpeedUpgradeValue();
  record.CoffeeShopWorkSpeedUpgradeLevel = data.CoffeeShopWorkSpeedUpgradeLevel();
  record.CoffeeShopWorkSpeedUpgradeValue = data.CoffeeShopWorkSpeedUpgradeValue();
  record.ShutterWorkSpeedUpgradeLevel = data.ShutterWorkSpeedUpgradeLevel();
  record.ShutterWorkSpeedUpgradeValue = data.ShutterWorkSpeedUpgradeValue();
  record.FreeShopWorkSpeedUpgradeLevel = data.FreeShopWorkSpeedUpgradeLevel();
  record.FreeShopWorkSpeedUpgradeValue = data.FreeShopWorkSpeedUpgradeValue();
  record.ClothingStoreWorkSpeedUpgradeLevel = data.ClothingStoreWorkSpeedUpgradeLevel();
  record.ClothingStoreWorkSpeedUpgradeValue = data.ClothingStoreWorkSpeedUpgradeValue();
  record.CheckInStaminaUpgradeLevel = data.CheckInStaminaUpgradeLevel();
  record.CheckInStaminaUpgradeValue = data.CheckInStaminaUpgradeValue();
  record.SecurityStaminaUpgradeLevel = data.SecurityStaminaUpgradeLevel();
  record.SecurityStaminaUpgradeValue = data.SecurityStaminaUpgradeValue();
  record.GateStaminaUpgradeLevel = data.GateStaminaUpgradeLevel();
  record.GateStaminaUpgradeValue = data.GateStaminaUpgradeValue();
  record.BurgerShopStaminaUpgradeLevel = data.BurgerShopStaminaUpgradeLevel();
  record.BurgerShopStaminaUpgradeValue = data.BurgerShopStaminaUpgradeValue();
  record.CoffeeShopStaminaUpgradeLevel = data.CoffeeShopStaminaUpgradeLevel();
  record.CoffeeShopStaminaUpgradeValue = data.CoffeeShopStaminaUpgradeValue();
  record.ShutterStaminaUpgradeLevel = data.ShutterStaminaUpgradeLevel();
  record.ShutterStaminaUpgradeValue = data.ShutterStaminaUpgradeValue();
  record.FreeShopStaminaUpgradeLevel = data.FreeShopStaminaUpgradeLevel();
  record.FreeShopStaminaUpgradeValue = data.FreeShopStaminaUpgradeValue();
  record.ClothingStoreStaminaUpgradeLevel = data.ClothingStoreStaminaUpgradeLevel();
  record.ClothingStoreStaminaUpgradeValue = data.ClothingStoreStaminaUpgradeValue();
  return record;
}

}  // namespace

void UpgradeManager::Start() { CreateAirportRecords(); }

// Has to run before anything else adds a record: a single entry makes the count non-zero, and the
// older statistics are then not taken over.
void UpgradeManager::CreateAirportRecords() {
  const auto list = PlayerData::Instance().AirportUpgradeData();
  if (list->Count() == 0) {
    bool first = true;
    for (const AirportDataRecorder::AirportEntry& airport : AirportDataRecorder::_airportMap) {
      std::string id(airport.id);
      // With airports A, B and C in the table, A gets the older statistics and B and C get fresh
      // records.
      list->Add(first ? FromLegacyStats(std::move(id)) : AirportUpgradeData::InitAirportData(std::move(id)));
      first = false;
    }
    return;
  }
  // Covers airports added to the table after the list was first filled; existing records stay as
  // they are.
  for (const AirportDataRecorder::AirportEntry& airport : AirportDataRecorder::_airportMap)
    (void)EnsureAirportRecord(std::string(airport.id));
}

// Leaves `out` untouched when nothing matches. The caller gets a copy, so changing it does not
// change the saved list.
bool UpgradeManager::FindAirportRecord(const std::string& airportId, AirportUpgradeData& out) {
  for (const AirportUpgradeData& record : *PlayerData::Instance().AirportUpgradeData()) {
    if (record.airportId == airportId) {
      out = record;
      return true;
    }
  }
  return false;
}

AirportUpgradeData UpgradeManager::EnsureAirportRecord(const std::string& airportId) {
  AirportUpgradeData record;
  if (FindAirportRecord(airportId, record)) return record;
  record = AirportUpgradeData::InitAirportData(airportId);
  PlayerData::Instance().AirportUpgradeData()->Add(record);
  return record;
}

// Hand in a separate copy, not an element of the list, because the old record is removed before
// the new one is appended.
void UpgradeManager::UpdateUpgradeData(const AirportUpgradeData& newUpgradeData) {
  if (newUpgradeData.airportId.empty()) {
    engine::Debug::LogWarning("Upgrade record without an airport id is not saved");
    return;
  }
  const auto list = PlayerData::Instance().AirportUpgradeData();
  for (int i = 0; i < list->Count(); ++i) {
    if ((*list)[i].airportId == newUpgradeData.airportId) {
      list->RemoveAt(i);
      // Stops at the first match, since the removal has shifted the later indexes. Saving A in [A,
      // B, C] gives [B, C, A], so positions must not be remembered across saves.
      break;
    }
  }
  list->Add(newUpgradeData);
  // Raised after the append, so a listener that looks the airport up finds the new record.
  UpgradePropagation.Raise(newUpgradeData);
}

}  // namespace airport
