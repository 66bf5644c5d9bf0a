// Groups the waiting seats of one stage and the waiting buildings that add them.
#pragma once

#include <optional>
#include <vector>

#include "airport/stages/IndexVector3Pair.h"
#include "airport/stages/WaitingArea.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionStageType.h"

namespace airport {

class BuildingControllerBase;

/// The areas and buildings are found once, when the manager is created: every WaitingArea and
/// every BuildingControllerBase on its object and below, active or not, in hierarchy order.
class WaitingAreaManager final : public engine::Component {
  ENGINE_COMPONENT(WaitingAreaManager, "WaitingAreaManager")

 public:
  [[nodiscard]] bool IsThereAvailablePlaceInAnyArea() const;
  std::optional<IndexVector3Pair> GetFirstAvailablePlaceInAreas(WaitingArea*& availableArea) const;
  [[nodiscard]] std::optional<IndexVector3Pair> GetFirstAvailablePlaceInAreas() const;
  [[nodiscard]] bool IsTherePassengerWaitingInAnyWaitingArea() const;

  [[nodiscard]] const std::vector<engine::Handle<WaitingArea>>& WaitingSeatAreas() const { return _waitingSeatAreas; }
  [[nodiscard]] const std::vector<engine::Handle<BuildingControllerBase>>& WaitingAreasBuildingBases() const {
    return _waitingAreasBuildingBases;
  }
  [[nodiscard]] MissionStageType GetMissionStageType() const { return _missionStageType; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Handle<WaitingArea>> _waitingSeatAreas;
  std::vector<engine::Handle<BuildingControllerBase>> _waitingAreasBuildingBases;
  MissionStageType _missionStageType = MissionStageType::None;
};

}  // namespace airport
