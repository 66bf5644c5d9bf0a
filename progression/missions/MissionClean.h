// A clean mission: restaurant tables cleaned at the record's stage.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each table cleaned at the record's stage. The camera looks at the first dirty open table
/// of the restaurant (Coffee for stage Coffee, else Burger), else the last open one, else at this
/// component's own object.
class MissionClean final : public MissionBase {
  ENGINE_COMPONENT(MissionClean, "MissionClean")

 public:
  MissionClean() : MissionBase(MissionBaseType::Clean) {}
  MissionClean(const MissionClean& other) = default;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airport
