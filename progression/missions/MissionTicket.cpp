/*
 * Adds the amount carried by each ticket signal to the progress while enabled; it has no camera
 * target.
 */
#include "progression/missions/MissionTicket.h"

#include "progression/missions/QuestPropagation.h"

namespace airport {

void MissionTicket::OnEnable() {
  _signal =
      QuestPropagation::TicketCollectedPropagation.Add(*this, [this](std::int32_t amount) { UpdateProgress(amount); });
}

void MissionTicket::OnDisable() { _signal.Disconnect(); }

void MissionTicket::CameraPan() {}

}  // namespace airport
