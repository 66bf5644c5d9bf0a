/*
 * Runs the part of a mission that its kinds share: it takes a record, counts progress up to the
 * target, completes the mission once and pays the reward. SetMission has to come first, because
 * the other steps do nothing while no record is held. After that a kind's signal handler calls
 * UpdateProgress, which asks the virtual IsMissionSuccessful and, on a yes, goes on to
 * MissionCompleted. Progress is kept twice, in PlayerData and in the record's initVal, and both
 * grow by the same amount.
 */
#include "progression/missions/MissionBase.h"

#include <string>
#include <utility>

#include "characters/tickets/AutoSaveManager.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestIndicatorManager.h"
#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "ui/camera/CameraManager.h"
#include "ui/hud/InGamePanel.h"

namespace airport {

namespace {

constexpr float kShotSeconds = 1.0f;
constexpr float kArrowOffset = 1.25f;

// Builds a new string, so inserted digits are never scanned again. With target 3, "Open X desks"
// becomes "Open 3 desks"; a capital X inside a word is replaced too.
void ReplacePlaceholders(std::string& text, std::int32_t target) {
  const std::string value = std::to_string(target);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == 'X') {
      out += value;
    } else {
      out += c;
    }
  }
  text = std::move(out);
}

}  // namespace

void MissionBase::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_missionBaseType", _missionBaseType); }

bool MissionBase::IsMissionSuccessful() const {
  return _missionData != nullptr && _missionData->initVal >= _missionData->targetVal;
}

void MissionBase::SetMission(std::shared_ptr<MissionData> record) {
  if (record == nullptr) return;
  record->isMissionSuccessful = false;
  _missionData = std::move(record);
  // Has to be cleared before the check below: MissionCompleted returns early while the flag of the
  // previous mission is still set.
  _isMissionSuccessful = false;
  ReplacePlaceholders(_missionData->description, _missionData->targetVal);
  // The call is virtual, so a kind can report the mission done from the state of the world even
  // with initVal below the target.
  if (IsMissionSuccessful()) {
    _missionData->isMissionSuccessful = true;
    MissionCompleted(true);
  }
  if (InGamePanel::OpenQuestUIElementPropagation.HasSubscribers())
    InGamePanel::OpenQuestUIElementPropagation.Raise(_missionData);
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("MissionSet", engine::SdkStringMap{{"Mission Name", _missionData->AssetName()}});
  QorAnalyticsController::Report(
      "MissionSet", std::nullopt,
      AnalyticsParameters{{"Mission Description", engine::JsonValue(_missionData->description)}});
}

void MissionBase::UpdateProgress(std::int32_t amount) {
  if (_isMissionSuccessful || _missionData == nullptr) return;
  PlayerData& data = PlayerData::Instance();
  data.SetMissionProgress(data.MissionProgress() + amount);
  _missionData->initVal += amount;
  // Raised before the completion check, so listeners get the last count before they hear of
  // completion: with target 3 and initVal 2, adding 1 sends 3 first.
  QuestManager::MissionProgressUpdatedHandler.Raise(_missionData->initVal);
  if (IsMissionSuccessful()) {
    _missionData->isMissionSuccessful = true;
    MissionCompleted(false);
  }
}

void MissionBase::MissionCompleted(bool init) {
  if (_isMissionSuccessful || _missionData == nullptr) return;
  _isMissionSuccessful = true;
  if (!init) QuestManager::MissionProgressCompletedHandler.Raise(!_missionData->tutorialStep);
  if (_missionData->tutorialStep && _missionData->tutorialStepIncrement > 0) {
    PlayerData& data = PlayerData::Instance();
    // Stored before the event is raised, so a listener that reads the step sees the new one: step
    // 4 with increment 2 reads 6.
    data.SetTutorialStep(data.TutorialStep() + _missionData->tutorialStepIncrement);
    QuestPropagation::PlayTutorialStepPropagation.Raise();
  }
  if (QuestIndicatorManager* indicator = QuestIndicatorManager::BoundInstance()) indicator->DisableIndicator();
}

void MissionBase::ClaimMissionRewarded() {
  if (_missionData == nullptr) return;
  AutoSaveManager::GainAndSave(_missionData->rewardedTicket);
}

void MissionBase::PointAt(engine::Transform* target, bool withArrow) {
  if (withArrow) {
    if (QuestIndicatorManager* indicator = QuestIndicatorManager::Instance())
      indicator->SetIndicator(target, kArrowOffset);
  }
  // Checked only after the arrow call, because a null target must still reach SetIndicator to hide
  // the arrow.
  if (target == nullptr) return;
  if (CameraManager* camera = CameraManager::Instance()) camera->SetTutorialVCamTarget(target, kShotSeconds, false);
}

}  // namespace airport
