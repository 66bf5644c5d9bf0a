// An upgrade mission: levels bought on one upgrade track of one stage.
#pragma once

#include <memory>

#include "economy/upgrades/UpgradeControllerDict.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each level bought on the record's track at the record's stage. The camera looks at the
/// stage's hire office.
class MissionUpgradeEmployee final : public MissionBase {
  ENGINE_COMPONENT(MissionUpgradeEmployee, "MissionUpgradeEmployee")

 public:
  MissionUpgradeEmployee() : MissionBase(MissionBaseType::UpgradeEmployee) {}
  MissionUpgradeEmployee(const MissionUpgradeEmployee& other) = default;

  /// Also done when the track of the record's stage can be raised no more.
  [[nodiscard]] bool IsMissionSuccessful() const override;
  void VisitFields(engine::FieldVisitor& v) override;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;

  UpgradeControllerDict _upgradeControllerDict;
};

}  // namespace airport
