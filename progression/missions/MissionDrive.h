// A drive mission: passengers driven in the mini-game of the record's stage.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts each drive of the record's stage (the plane seating game raises one when it starts). The
/// camera looks at the stage's hire office.
class MissionDrive final : public MissionBase {
  ENGINE_COMPONENT(MissionDrive, "MissionDrive")

 public:
  MissionDrive() : MissionBase(MissionBaseType::Drive) {}
  MissionDrive(const MissionDrive& other) = default;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airport
