// The record of a buyable building: id, price, tickets paid, bought state and its classifications.
#pragma once

#include <cstdint>
#include <string>

#include "airport/buildings/BuildingType.h"
#include "airport/stages/StageType.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "playerdata/records/BuildingData.h"
#include "playerdata/records/EmployeeType.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

/// The buy zone is the only writer during play: Initialize once when it starts, then one
/// ChangeTicketsSpent per payment step. The paid amount is saved per id in
/// `PlayerData.TicketsSpentOnBuildings` by AutoSave, the bought flag in `PlayerData.ActivatedBuildings`;
/// a legacy `PlayerData.Buildings` record for the id is migrated once by Initialize.
class BuildingInformation final : public engine::Component {
  ENGINE_COMPONENT(BuildingInformation, "BuildingInformation")

 public:
  /// Computes the price (the eight priced kinds take it from the remote tunables and the current
  /// airport's modifier), migrates a legacy record and restores TicketsSpent and IsAvailable.
  /// Expects the player's statistics to be loaded.
  void Initialize();
  /// One payment step of `amount` tickets (the buy zone never pays more than RemainCost); the
  /// total saturates. Paying the full price records the building as bought in the saved flags.
  void ChangeTicketsSpent(std::int32_t amount);
  /// Writes the paid amount when it changed; nothing for a bought building or an inactive object.
  void AutoSave();
  /// The price by the remote tunables, for the kinds that have one (used by Initialize).
  void UpdateBuildingCostByRemote();

  [[nodiscard]] const std::string& Id() const { return _id; }
  [[nodiscard]] std::int32_t Cost() const { return _cost; }
  [[nodiscard]] std::int32_t RemainCost() const { return _cost - TicketsSpent; }
  [[nodiscard]] BuildingType GetBuildingType() const { return _buildingType; }
  [[nodiscard]] EmployeeType NeededEmployeeType() const { return _neededEmployeeType; }
  [[nodiscard]] MissionStageType GetMissionStageType() const { return _missionStageType; }
  [[nodiscard]] StageType GetStageType() const { return _stageType; }
  [[nodiscard]] std::int32_t BuildingOrder() const { return _buildingOrder; }
  [[nodiscard]] std::int32_t OriginalCost() const { return _originalCost; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// Tickets paid towards the building.
  std::int32_t TicketsSpent = 0;
  /// Bought; set only by Initialize from the saved state (the buy zone opens a building it completes).
  bool IsAvailable = false;

  std::string _id;
  std::int32_t _cost = 0;
  BuildingType _buildingType = BuildingType::None;
  EmployeeType _neededEmployeeType = EmployeeType::None;
  MissionStageType _missionStageType = MissionStageType::None;
  /// 1-based position among buildings of its kind in the level: the n of the price formulas.
  std::int32_t _buildingOrder = 1;
  /// The level-content price a legacy record was saved under; 0 means the current price.
  std::int32_t _deprecatedCost = 0;

 private:
  BuildingData _savedDatumDeprecated;
  StageType _stageType = StageType::None;
  std::int32_t _originalCost = 0;
  std::int32_t _amountToSave = 0;
};

}  // namespace airport
