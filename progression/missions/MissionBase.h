// Base of the mission kinds: one component per kind on the chain's object, enabled while a
// mission of its kind is active.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "airport/stages/StageType.h"
#include "characters/tickets/CollectibleType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "economy/stores/StoreStage.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "progression/missions/MissionBaseType.h"
#include "progression/missions/MissionData.h"

namespace airport {

class BuildingControllerBase;

/// The chain (QuestManager) enables the kind of the active record and calls SetMission with its
/// own copy of the record; the kind subscribes to the signal it counts while enabled and calls
/// UpdateProgress. A kind holds no subscription while disabled.
class MissionBase : public engine::Component {
 public:
  /// Done: progress at or above the target; kinds add what the world leaves to do.
  [[nodiscard]] virtual bool IsMissionSuccessful() const;
  /// Starts `record` (the chain's copy): clears its completion, replaces every "X" of its
  /// description with the target, completes it at once when already done (no progress-completed
  /// event), asks the card to open and reports "MissionSet".
  virtual void SetMission(std::shared_ptr<MissionData> record);
  /// Points the camera (and for some kinds the mission arrow) at what the player should do next.
  virtual void CameraPan() = 0;
  /// Pays the record's reward (the balance grows through the ticket saver).
  virtual void ClaimMissionRewarded();

  /// Adds `amount` to the saved and the record's progress, raises the progress event and completes
  /// the mission when done. Ignored once the mission is complete or with no mission set.
  void UpdateProgress(std::int32_t amount);
  /// Marks the mission complete (once): raises the progress-completed event unless `init`, moves the
  /// tutorial step on for a tutorial record and hides the mission arrow.
  void MissionCompleted(bool init);

  [[nodiscard]] MissionData* GetMissionData() const { return _missionData.get(); }
  [[nodiscard]] MissionBaseType GetMissionBaseType() const { return _missionBaseType; }
  [[nodiscard]] bool Completed() const { return _isMissionSuccessful; }

  void VisitFields(engine::FieldVisitor& v) override;

  // Target searches. "activated" asks for an open building (false: a closed one); none is found
  // without a pipeline or a manager of the kind asked for.

  /// Over the pipeline's managers of `stage` and their buildings, in order: the first in use and
  /// in the wanted state.
  [[nodiscard]] static BuildingControllerBase* GetFirstBuilding(StageType stage, bool activated);
  /// Over the restaurants of `type` (the last one's answer counts): the first kitchen, cash desk or
  /// table in the wanted state, or the restaurant building itself when it is.
  [[nodiscard]] static BuildingControllerBase* GetFirstBuilding(RestaurantType type, RestaurantStage stage,
                                                                bool activated);
  /// The same search's transform; for the restaurant building its buy zone while it is closed and
  /// none once open.
  [[nodiscard]] static engine::Transform* GetFirstBuildingTransform(RestaurantType type, RestaurantStage stage,
                                                                    bool activated);
  /// Over the stores of `type` (the last one counts): the store building while it is closed
  /// (whatever is wanted); the cash desk is the store building itself; the first shelf.
  [[nodiscard]] static BuildingControllerBase* GetFirstBuilding(StoreType type, StoreStage stage, bool activated);
  /// The same search's transform; for the store building its buy zone while it is closed.
  [[nodiscard]] static engine::Transform* GetFirstBuildingTransform(StoreType type, StoreStage stage, bool activated);
  /// The first building of the list (or the building itself) in the wanted state.
  template <class T>
  [[nodiscard]] static BuildingControllerBase* FindBuildingControllerBase(const std::vector<engine::Handle<T>>& list,
                                                                          bool activated) {
    for (const engine::Handle<T>& h : list)
      if (BuildingControllerBase* found = FindBuildingControllerBase(h.Get(), activated)) return found;
    return nullptr;
  }
  [[nodiscard]] static BuildingControllerBase* FindBuildingControllerBase(BuildingControllerBase* building,
                                                                          bool activated);

 protected:
  explicit MissionBase(MissionBaseType type) : _missionBaseType(type) {}
  MissionBase(const MissionBase& other) : engine::Component(other), _missionBaseType(other._missionBaseType) {}

  /// Shows the mission arrow over `target` (hidden when null) and points the camera there for 1 s.
  static void PointAt(engine::Transform* target, bool withArrow);

  std::shared_ptr<MissionData> _missionData;
  bool _isMissionSuccessful = false;
  /// The subscription to the counted signal, held while the kind is enabled.
  engine::ScopedConnection _signal;
  MissionBaseType _missionBaseType;
};

}  // namespace airport
