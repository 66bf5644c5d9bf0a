// A ticket mission: every ticket gained counts.
#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "progression/missions/MissionBase.h"

namespace airport {

/// Counts the size of every balance increase, mission rewards paid while it is active included.
/// Never done before its target; its camera shot does nothing.
class MissionTicket final : public MissionBase {
  ENGINE_COMPONENT(MissionTicket, "MissionTicket")

 public:
  MissionTicket() : MissionBase(MissionBaseType::Ticket) {}
  MissionTicket(const MissionTicket& other) = default;

  void CameraPan() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airport
