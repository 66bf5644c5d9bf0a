/*
 * Runs the numbered missions one after another: the saved step picks a record, the record's kind
 * picks a component, and that component works on a copy of the record. Start collects the
 * components, replays tutorial progress once and waits for the quest panel before SetMission. A
 * claim from the panel pays the reward, moves the saved step on, disables the component and sets
 * the next mission. activeMission keeps two missions from being set at once, and stopped_ blocks
 * SetMission after broken content.
 */
#include "progression/missions/QuestManager.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "ui/hud/QuestPanel.h"

namespace airport {

// Copies only the content dictionaries. The component map, active mission and stop flag begin
// empty, since they belong to the other object's run; Start fills the map from this object's own
// components.
QuestManager::QuestManager(const QuestManager& other)
    : SingletonBehaviour<QuestManager>(other),
      _allMissionDataDict(other._allMissionDataDict),
      _hireOfficeTransformDict(other._hireOfficeTransformDict) {}

void QuestManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_allMissionDataDict", _allMissionDataDict);
  engine::Field(v, "_hireOfficeTransformDict", _hireOfficeTransformDict);
}

void QuestManager::OnEnable() {
  QuestPanel::OnClaimButtonClicked.Add(*this, &QuestManager::ClaimMissionRewarded);
  QuestPanel::OnQuestButtonClicked.Add(*this, &QuestManager::PanCamera);
}

void QuestManager::OnDisable() {
  QuestPanel::OnClaimButtonClicked.Remove(*this, &QuestManager::ClaimMissionRewarded);
  QuestPanel::OnQuestButtonClicked.Remove(*this, &QuestManager::PanCamera);
}

void QuestManager::Start() {
  if (!GameConfig::MissionSystemEnabled()) {
    GetGameObject().SetActive(false);
    return;
  }
  GameConfig::SetMissionSystemEnablePrefs(true);
  _allMissionsBaseDict.clear();
  // try_emplace keeps the first component of a kind and ignores later duplicates.
  for (MissionBase* mission : GetGameObject().GetComponents<MissionBase>())
    _allMissionsBaseDict.try_emplace(mission->GetMissionBaseType(), mission);
  PlayerData& data = PlayerData::Instance();
  if (!data.IsMissionInit()) {
    data.SetIsMissionInit(true);
    if (!ReplayTutorialSteps()) return;
  }
  // The panel may become ready after this object is gone, so the callback holds a handle and
  // checks it.
  engine::Handle<QuestManager> self(this);
  CoroutineController::DoAfterCondition([] { return QuestPanel::UIInitialized; },
                                        [self] {
                                          if (QuestManager* chain = self.Get()) chain->SetMission();
                                        });
}

bool QuestManager::ReplayTutorialSteps() {
  PlayerData& data = PlayerData::Instance();
  // Counting starts at 1, so a tutorial step of 1 or less replays nothing. With tutorial step 4
  // and increments 1 and 2, covered goes 1, 2, 4 and the mission step rises by two.
  std::int32_t covered = 1;
  while (covered < data.TutorialStep()) {
    const engine::Handle<MissionData>* entry = _allMissionDataDict.Find(data.MissionStep());
    const MissionData* record = entry != nullptr ? entry->Get() : nullptr;
    if (record == nullptr) {
      Stop("the replay of the tutorial steps done (" + std::to_string(data.TutorialStep()) +
           ") found no mission record for step " + std::to_string(data.MissionStep()));
      return false;
    }
    covered += record->tutorialStepIncrement;
    data.SetMissionStep(data.MissionStep() + 1);
  }
  return true;
}

void QuestManager::Stop(const std::string& why) {
  stopped_ = true;
  engine::Debug::LogError("QuestManager: " + why + "; the mission chain stops");
}

MissionBase* QuestManager::MissionOfKind(MissionBaseType type) const {
  const auto it = _allMissionsBaseDict.find(type);
  return it != _allMissionsBaseDict.end() ? it->second.Get() : nullptr;
}

void QuestManager::SetMission() {
  if (stopped_ || activeMission.Get() != nullptr) return;
  PlayerData& data = PlayerData::Instance();
  for (;;) {
    const engine::Handle<MissionData>* entry = _allMissionDataDict.Find(data.MissionStep());
    if (entry == nullptr) return;  // the chain is finished
    const MissionData* record = entry->Get();
    if (record == nullptr) {
      // The skip is written to the saved step, so the empty entry is not visited again.
      data.SetMissionStep(data.MissionStep() + 1);
      continue;
    }
    MissionBase* kind = MissionOfKind(record->missionBaseType);
    if (kind == nullptr) {
      Stop("mission step " + std::to_string(data.MissionStep()) + " is of kind " +
           std::string(ToString(record->missionBaseType)) + ", which has no component here");
      return;
    }
    activeMissionData = MissionData::ForChain(*record);
    // Saved progress goes into the copy before the kind receives it, so a mission resumes where it
    // was left.
    activeMissionData->initVal = data.MissionProgress();
    activeMission = kind;
    // Enabling comes before the record, so an OnEnable must not rely on the new mission's data.
    kind->SetEnabled(true);
    kind->SetMission(activeMissionData);
    return;
  }
}

void QuestManager::ClaimMissionRewarded() {
  MissionBase* mission = activeMission.Get();
  if (mission == nullptr) return;
  // Pays while the mission is still active; the next call clears it and advances the step.
  mission->ClaimMissionRewarded();
  ClaimActiveMission();
}

void QuestManager::ClaimActiveMission() {
  MissionBase* mission = activeMission.Get();
  if (mission == nullptr) return;
  PlayerData& data = PlayerData::Instance();
  data.SetMissionStep(data.MissionStep() + 1);
  data.SetMissionProgress(0);
  // Listeners see the new step and progress 0, while ActiveMission still returns the claimed
  // mission.
  MissionCompletedHandler.Raise();
  mission->SetEnabled(false);
  // Has to be cleared before SetMission, which returns at once while a mission is active.
  activeMission = {};
  activeMissionData.reset();  // the card may still hold the claimed copy
  SetMission();
}

void QuestManager::PanCamera() {
  if (MissionBase* mission = activeMission.Get()) mission->CameraPan();
}

engine::Transform* QuestManager::GetHireOfficePos(MissionStageType stage) const {
  if (const engine::Handle<engine::GameObject>* found = _hireOfficeTransformDict.Find(stage)) {
    if (engine::GameObject* go = found->Get()) return &go->GetTransform();
  }
  // Also reached when an entry exists but its object is gone, so callers never get null.
  return &GetTransform();
}

}  // namespace airport
