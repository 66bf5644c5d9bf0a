// A hire mission: staff hired in the record's role.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each hire in the record's role. The camera looks at the stage's hire office.
class MissionHireEmployee final : public MissionBase {
  ENGINE_COMPONENT(MissionHireEmployee, "MissionHireEmployee")

 public:
  MissionHireEmployee() : MissionBase(MissionBaseType::HireEmployee) {}
  MissionHireEmployee(const MissionHireEmployee& other) = default;

  /// Also done when no building is left that lacks staff of the record's role (for shuttle drivers:
  /// exactly four are hired).
  [[nodiscard]] bool IsMissionSuccessful() const override;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airport
