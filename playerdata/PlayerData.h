// The save schema of the game: every stat key with its kind, bounds and default, and one typed
// property per key, through which all game code reads and writes the player's progress.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/collections/ObservableDict.h"
#include "foundation/collections/ObservableList.h"
#include "playerdata/StatKeys.h"
#include "playerdata/records/AirportMetadata.h"
#include "playerdata/records/AirportPassiveRewardData.h"
#include "playerdata/records/AirportUpgradeData.h"
#include "playerdata/records/BuildingData.h"
#include "playerdata/records/EmployeeData.h"
#include "playerdata/records/LandingGateData.h"
#include "playerdata/records/NewEmployeeData.h"
#include "playerdata/records/NextAirportAchievedData.h"
#include "playerdata/records/PilotData.h"
#include "playerdata/records/PlayTimeRewardData.h"
#include "playerdata/records/ShuttleData.h"
#include "playerdata/records/UnlockableRegion.h"
#include "playerdata/stats/StatDictionary.h"
#include "playerdata/stats/StatType.h"

namespace airport {

/// One typed property per key of the save schema (PlayerDataSchema.def says what each holds):
/// Property() reads with PlayerStats::Get; SetProperty(value), for ints, floats, flags and dates,
/// writes with PlayerStats::Set; list and dictionary properties answer the live collection.
/// PlayerData is the one object of this type.
class PlayerDataProperties {
 public:
#define AIRPORT_STAT_VALUE(Type, Property) \
  [[nodiscard]] Type Property() const;     \
  void Set##Property(Type value);
#define AIRPORT_STAT_INT(Property, Key, ...) AIRPORT_STAT_VALUE(std::int32_t, Property)
#define AIRPORT_STAT_FLOAT(Property, Key, ...) AIRPORT_STAT_VALUE(float, Property)
#define AIRPORT_STAT_BOOL(Property, Key, ...) AIRPORT_STAT_VALUE(bool, Property)
#define AIRPORT_STAT_DATE(Property, Key, ...) AIRPORT_STAT_VALUE(Date, Property)
#define AIRPORT_STAT_LIST(Property, Key, Element) \
  [[nodiscard]] std::shared_ptr<ObservableList<Element>> Property() const;
#define AIRPORT_STAT_DICT(Property, Key, K, V) [[nodiscard]] std::shared_ptr<ObservableDict<K, V>> Property() const;
#include "playerdata/PlayerDataSchema.def"
#undef AIRPORT_STAT_VALUE

 protected:
  PlayerDataProperties() = default;
  ~PlayerDataProperties() = default;
};

/// The schema and its properties are made on first use, before the store is initialised
/// (PlayerStats::Initialize(PlayerData::Stats())), and live for the whole run. Every property
/// reads with PlayerStats::Get and writes with PlayerStats::Set, so before Initialize each one
/// throws; number writes are clamped by their stat, and a write of the present value changes
/// nothing. A write reaches the device at the store's next save pass. List and dictionary
/// properties answer the live collection: change it in place; nothing replaces a whole
/// collection. Main thread only.
///
/// Once the store is initialised with this schema, the running world's ExitDateStore (added when
/// missing) reads and writes "DateOfExitGame", so the start-up component keeps the exit date here.
///
/// Legacy keys: the 34 work-speed and stamina upgrade levels and values, "NumberOfPilot",
/// "NumberOfFreePilot", "Buildings" and "HiredEmployeeData" hold progress from before airports.
/// Nothing writes them; they are read once, when the first airport's records are created.
class PlayerData : public PlayerDataProperties {
 public:
  /// The one PlayerData object.
  [[nodiscard]] static PlayerData& Instance();
  /// The schema: key to stat, in declaration order (the store's load and save order). The store
  /// is initialised with this very dictionary and replaces value stats in it as it loads.
  [[nodiscard]] static StatDictionary& Stats();
  /// A second, empty dictionary; nothing uses it.
  [[nodiscard]] static StatDictionary& TmpStats();
  /// Raised by SetCollectedRewardedTokenAmount with the value passed in, changed or not.
  static inline engine::StaticEvent<std::int32_t> RewardedTokenAmountChanged;

  /// Makes the schema anew with every default, as at the start of the process (tests and tools;
  /// reset PlayerStats first, which still refers to the old dictionary).
  static void Reset();

  // The properties that do more than read and write; each hides the plain one of its key.

  /// The ticket balance ("CollectedTicketAmount"; written with SetCollectedTicketAmount).
  [[nodiscard]] std::int32_t GetCollectedTicketAmount() const { return CollectedTicketAmount(); }
  /// The rewarded-token balance ("CollectedRewardedTokenAmount").
  [[nodiscard]] std::int32_t GetCollectedRewardedTokenAmount() const { return CollectedRewardedTokenAmount(); }
  /// Writes the balance, then raises RewardedTokenAmountChanged with `value`, changed or not.
  void SetCollectedRewardedTokenAmount(std::int32_t value);
  /// Writes the player level between the two calls of the level-reached reports.
  void SetPlayerLevel(std::int32_t value);
  /// The tutorial ticket pile was collected; also true once any building is bought.
  [[nodiscard]] bool IsTutorialTicketsCollected() const;

  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

 private:
  friend struct PlayerDataState;
  PlayerData() = default;
  // Read through GetCollectedTicketAmount() and GetCollectedRewardedTokenAmount().
  using PlayerDataProperties::CollectedRewardedTokenAmount;
  using PlayerDataProperties::CollectedTicketAmount;

  ENGINE_STATIC_RESET(PlayerData, Reset);
};

}  // namespace airport
