// The mission chain: one numbered mission active at a time, set from the saved step, paid and
// advanced when the mission card reports its claim.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "progression/missions/HireOfficeTransformDict.h"
#include "progression/missions/MissionBase.h"
#include "progression/missions/MissionBaseType.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionDict.h"

namespace airport {

/// One per level, with one disabled MissionBase component of each kind on its object. With the
/// mission switch (GameConfig::MissionSystemEnabled) off at its start the object is deactivated
/// and nothing here runs. The saved state is `PlayerData.MissionStep` (the step set),
/// `MissionProgress` (its progress) and `IsMissionInit`; the records are never written: the active
/// mission is the chain's own copy (ActiveMissionData).
///
/// The chain stops, with one error line, when the first start's replay of the tutorial steps
/// walks a step without a record, and when a record names a kind without a component; a step
/// without an entry ends the chain silently (it is finished) and an entry without a record is
/// skipped when a mission is set.
class QuestManager final : public SingletonBehaviour<QuestManager> {
  ENGINE_COMPONENT(QuestManager, "QuestManager")

 public:
  /// Raised after a claim, before the next mission is set.
  static inline engine::StaticEvent<> MissionCompletedHandler;
  /// Raised when progress completes the active mission during play: true unless it is a tutorial
  /// step. Not raised for a mission already complete when set.
  static inline engine::StaticEvent<bool> MissionProgressCompletedHandler;
  /// The active mission's new progress.
  static inline engine::StaticEvent<std::int32_t> MissionProgressUpdatedHandler;

  QuestManager() = default;
  QuestManager(const QuestManager& other);

  /// Sets the mission of the saved step: steps whose entry holds no record are passed over; no
  /// entry for the step finishes the chain.
  void SetMission();
  /// The card's claim: the active mission pays its reward, then ClaimActiveMission.
  void ClaimMissionRewarded();
  /// Next step (progress 0), MissionCompletedHandler, the kind disabled, then SetMission.
  void ClaimActiveMission();
  /// The active mission's camera shot.
  void PanCamera();
  /// Where the camera looks for hire, upgrade and drive missions of `stage`; this object's own
  /// transform when the content names none.
  [[nodiscard]] engine::Transform* GetHireOfficePos(MissionStageType stage) const;

  /// The active kind and the chain's copy of its record; null with no mission active.
  [[nodiscard]] MissionBase* ActiveMission() const { return activeMission.Get(); }
  [[nodiscard]] const std::shared_ptr<MissionData>& ActiveMissionData() const { return activeMissionData; }
  /// Stopped by broken content (see the class comment); nothing is set any more.
  [[nodiscard]] bool Stopped() const { return stopped_; }
  [[nodiscard]] const MissionDict& AllMissionData() const { return _allMissionDataDict; }
  [[nodiscard]] MissionBase* MissionOfKind(MissionBaseType type) const;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  MissionDict _allMissionDataDict;
  HireOfficeTransformDict _hireOfficeTransformDict;

  static void ResetStatics() {
    MissionCompletedHandler.Clear();
    MissionProgressCompletedHandler.Clear();
    MissionProgressUpdatedHandler.Clear();
  }

 protected:
  void OnAwake() override {}

 private:
  /// Replays the tutorial steps done before the chain existed; false when it walked a step
  /// without a record (the chain stops).
  bool ReplayTutorialSteps();
  void Stop(const std::string& why);

  std::map<MissionBaseType, engine::Handle<MissionBase>> _allMissionsBaseDict;
  engine::Handle<MissionBase> activeMission;
  std::shared_ptr<MissionData> activeMissionData;
  bool stopped_ = false;

  ENGINE_STATIC_RESET(QuestManager, ResetStatics);
};

}  // namespace airport
