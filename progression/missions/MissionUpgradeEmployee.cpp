/*
 * Counts upgrade purchases whose stage and track both match the record, listening from enable to
 * disable. The mission also ends early once the track has no level left, since no further purchase
 * could then add progress.
 */
#include "progression/missions/MissionUpgradeEmployee.h"

#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

void MissionUpgradeEmployee::VisitFields(engine::FieldVisitor& v) {
  MissionBase::VisitFields(v);
  engine::Field(v, "_upgradeControllerDict", _upgradeControllerDict);
}

bool MissionUpgradeEmployee::IsMissionSuccessful() const {
  if (MissionBase::IsMissionSuccessful()) return true;
  if (_missionData == nullptr) return false;
  const engine::Handle<UpgradeController>* found = _upgradeControllerDict.Find(_missionData->missionStageType);
  const UpgradeController* controller = found != nullptr ? found->Get() : nullptr;
  // A stage without a controller gives false here, so such a mission can finish only by its count.
  return controller != nullptr && !controller->CheckLevelAvailability(_missionData->upgradeType);
}

void MissionUpgradeEmployee::OnEnable() {
  _signal =
      QuestPropagation::UpgradeEmployeePropagation.Add(*this, [this](MissionStageType stage, UpgradeType upgrade) {
        // The record may still be missing, because QuestManager enables the component before
        // passing it.
        if (_missionData != nullptr && stage == _missionData->missionStageType && upgrade == _missionData->upgradeType)
          UpdateProgress(1);
      });
}

void MissionUpgradeEmployee::OnDisable() { _signal.Disconnect(); }

void MissionUpgradeEmployee::CameraPan() {
  if (IsMissionSuccessful() || _missionData == nullptr) return;
  if (const QuestManager* chain = QuestManager::Instance())
    PointAt(chain->GetHireOfficePos(_missionData->missionStageType), false);
}

}  // namespace airport
