// A building mission: buildings of the record's type opened at its stage.
#pragma once

#include <memory>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each opening of a building of the record's type; restaurants and waiting areas count
/// only at the record's stage. After each opening of the record's type the arrow moves to the next
/// target while more than one is asked for.
class MissionBuilding final : public MissionBase {
  ENGINE_COMPONENT(MissionBuilding, "MissionBuilding")

 public:
  MissionBuilding() : MissionBase(MissionBaseType::Building) {}
  MissionBuilding(const MissionBuilding& other) = default;

  /// Also done when the world leaves nothing of the kind to open (for a tutorial record at
  /// check-in, security or the gates: when one is open).
  [[nodiscard]] bool IsMissionSuccessful() const override;
  /// Then points the camera and the arrow at the next building to open.
  void SetMission(std::shared_ptr<MissionData> record) override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// The closed building the player should open next; none when the stage search finds nothing.
  [[nodiscard]] engine::Transform* Target() const;
  /// Over the first manager of `stage`: its waiting-area buildings with a price, cheapest first
  /// (equal prices in list order): the first in use and in the wanted state.
  [[nodiscard]] static BuildingControllerBase* GetFirstWaitingBuilding(StageType stage, bool activated);

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::GameObject> _targetTransform;
  /// The bus building (its stop's building) and the VIP parking lot.
  engine::Handle<BuildingControllerBase> _ragdollBusController;
  engine::Handle<BuildingControllerBase> _vipShuttleController;

 private:
  void OnBuildingActivated(BuildingType type, MissionStageType stage);
};

}  // namespace airport
