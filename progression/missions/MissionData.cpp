/*
 * Makes the chain's private copy of a mission record and lists the fields that content can set.
 * The copy lets progress, text and completion change without touching the record that other levels
 * share.
 */
#include "progression/missions/MissionData.h"

#include <memory>

#include "engine/core/GameObject.h"

namespace airport {

std::shared_ptr<MissionData> MissionData::ForChain(const MissionData& record) {
  auto copy = std::make_shared<MissionData>(record);
  // Read from the source record's object, because the copy is made on its own; the record must
  // therefore be attached to an object.
  copy->assetName_ = record.GetGameObject().Name();
  return copy;
}

// assetName_ isn't listed, since ForChain derives it from the object's name.
void MissionData::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "missionBaseType", missionBaseType);
  engine::Field(v, "missionStageType", missionStageType);
  engine::Field(v, "buildingType", buildingType);
  engine::Field(v, "restaurantStage", restaurantStage);
  engine::Field(v, "inventoryProductType", inventoryProductType);
  engine::Field(v, "storeStage", storeStage);
  engine::Field(v, "stageType", stageType);
  engine::Field(v, "employeeType", employeeType);
  engine::Field(v, "upgradeType", upgradeType);
  engine::Field(v, "description", description);
  engine::Field(v, "icon", icon);
  engine::Field(v, "initVal", initVal);
  engine::Field(v, "targetVal", targetVal);
  engine::Field(v, "rewardedTicket", rewardedTicket);
  engine::Field(v, "tutorialStep", tutorialStep);
  engine::Field(v, "tutorialStepIncrement", tutorialStepIncrement);
  engine::Field(v, "isMissionSuccessful", isMissionSuccessful);
}

}  // namespace airport
