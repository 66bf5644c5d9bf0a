// The serving loop shared by the check-in desks and security lanes.
#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class BuildingControllerBase;

/// Serves one passenger per turn: the arrived front of the queue is set in process, kept for the
/// worker's wait, then held until a worker is present and the next stage has a free standing slot;
/// it pays 2 tickets into the building's pile, leaves the queue and is handed to the pipeline.
/// After each passenger the loop rests `restSeconds` of game time (none at check-in). A passenger
/// that leaves for the pool meanwhile is dropped and the loop takes the next front.
engine::Routine ServeToNextStage(engine::Handle<BuildingControllerBase> self, double restSeconds);

/// One poll of a serving loop: `seconds` of game time, or the next frame when it is zero.
[[nodiscard]] engine::TimedWait PollWait(float seconds);

}  // namespace airport
