// One step of the mission chain as level content describes it: its kind, where it counts, its
// target, reward and card text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "airport/buildings/BuildingType.h"
#include "airport/stages/StageType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "economy/stores/StoreStage.h"
#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "playerdata/records/EmployeeType.h"
#include "progression/missions/MissionBaseType.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

/// A data record (one per step, "Data/Missions/..."): the root of its file carries this component
/// and nothing else, and every level's chain refers to the same record. The chain never writes a
/// record: it works on its own copy (`ForChain`), which holds the progress (`initVal`), the
/// description with each "X" replaced and the completion flag, and which the mission card reads.
class MissionData final : public engine::Component {
  ENGINE_COMPONENT(MissionData, "MissionData")

 public:
  MissionData() = default;
  MissionData(const MissionData& other) = default;

  /// A detached copy for the chain's state; its asset name is the record's object name.
  [[nodiscard]] static std::shared_ptr<MissionData> ForChain(const MissionData& record);

  /// The name of the record's asset (its file's root object), reported when the mission is set.
  [[nodiscard]] const std::string& AssetName() const { return assetName_; }

  void VisitFields(engine::FieldVisitor& v) override;

  MissionBaseType missionBaseType = MissionBaseType::Building;
  MissionStageType missionStageType = MissionStageType::None;
  BuildingType buildingType = BuildingType::None;
  RestaurantStage restaurantStage = RestaurantStage::None;
  ProductType inventoryProductType = ProductType::None;
  StoreStage storeStage = StoreStage::None;
  StageType stageType = StageType::None;
  EmployeeType employeeType = EmployeeType::None;
  UpgradeType upgradeType = UpgradeType::None;
  /// Card text; every capital "X" stands for the target.
  std::string description;
  /// The card's sprite name.
  std::string icon;
  /// Current progress (the chain's copy only).
  std::int32_t initVal = 0;
  std::int32_t targetVal = 0;
  /// Tickets paid on claim.
  std::int32_t rewardedTicket = 0;
  /// The mission stands for steps of the main tutorial, `tutorialStepIncrement` of them.
  bool tutorialStep = false;
  std::int32_t tutorialStepIncrement = 0;
  /// Set once the mission is complete (the chain's copy only); the card reads it.
  bool isMissionSuccessful = false;

 private:
  std::string assetName_;
};

}  // namespace airport
