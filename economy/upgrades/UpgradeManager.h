// Keeps every airport's saved upgrade record: makes the records at the first start and saves each
// changed copy a track hands in.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/AirportUpgradeData.h"

namespace airport {

/// In the main scene. Records are replaced, never edited: a save removes the airport's record and
/// appends the new one at the end of `PlayerData.AirportUpgradeData`.
class UpgradeManager final : public SingletonBehaviour<UpgradeManager> {
  ENGINE_COMPONENT(UpgradeManager, "UpgradeManager")

 public:
  UpgradeManager() = default;
  UpgradeManager(const UpgradeManager& other) : SingletonBehaviour(other) {}

  /// Raised with every saved record.
  static inline engine::StaticEvent<const AirportUpgradeData&> UpgradePropagation;
  static void ResetStatics() { UpgradePropagation.Clear(); }

  /// Saves `newUpgradeData` as its airport's record and raises UpgradePropagation. An airport
  /// without a record gets this one appended; a record without an airport id is not saved.
  static void UpdateUpgradeData(const AirportUpgradeData& newUpgradeData);
  /// With no record at all (the first start) the airports of the airport table get theirs in table
  /// order, the first airport's taken over from the older single-airport statistics; then every
  /// airport of the table that still has none gets a fresh one.
  static void CreateAirportRecords();
  /// The saved record of `airportId`, appending a fresh one when it has none.
  static AirportUpgradeData EnsureAirportRecord(const std::string& airportId);
  /// The first saved record of `airportId`; false when there is none.
  static bool FindAirportRecord(const std::string& airportId, AirportUpgradeData& out);

  void Start() override;

 protected:
  void OnAwake() override {}

  ENGINE_STATIC_RESET(UpgradeManager, ResetStatics);
};

}  // namespace airport
