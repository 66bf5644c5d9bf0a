/*
 * Counts passenger drives whose stage matches the record, for as long as the component is enabled,
 * and aims the camera at the place the chain names for that stage, without an arrow.
 */
#include "progression/missions/MissionDrive.h"

#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

void MissionDrive::OnEnable() {
  _signal = QuestPropagation::PassengerDrivenPropagation.Add(*this, [this](MissionStageType stage) {
    if (_missionData != nullptr && stage == _missionData->missionStageType) UpdateProgress(1);
  });
}

void MissionDrive::OnDisable() { _signal.Disconnect(); }

void MissionDrive::CameraPan() {
  if (IsMissionSuccessful() || _missionData == nullptr) return;
  if (const QuestManager* chain = QuestManager::Instance())
    PointAt(chain->GetHireOfficePos(_missionData->missionStageType), false);
}

}  // namespace airport
