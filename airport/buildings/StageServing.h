// The serving loop shared by the check-in desks and security lanes.
#pragma once

#include "characters/passengers/PassengerController.h"
#include "characters/passengers/TakenPassenger.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class BuildingControllerBase;

/// Serves one passenger per turn: the arrived front of the queue is set in process, kept for the
/// worker's wait, then held until a worker is present and after that until the next stage has a
/// free standing slot (the worker may leave meanwhile);
/// it pays 2 tickets into the building's pile, leaves the queue and is handed to the pipeline.
/// After each passenger the loop rests `restSeconds` of game time (none at check-in). A passenger
/// that leaves for the pool meanwhile is dropped and the loop takes the next front.
engine::Routine ServeToNextStage(engine::Handle<BuildingControllerBase> self, double restSeconds);

/// One poll of a serving loop: `seconds` of game time, or the next frame when it is zero.
[[nodiscard]] engine::TimedWait PollWait(float seconds);

/// Waits for the front of the building's queue: tests at once, then after every poll of
/// `pollSeconds` (PollWait), until the queue's first slot holds a member, and writes it to
/// `*front`. Ends with `*front` null when the building is gone. Run it nested
/// (`co_yield WaitForFrontOfQueue(...)`) from the serving loop that owns `*front`; a front found
/// at once costs no frame.
engine::Routine WaitForFrontOfQueue(engine::Handle<BuildingControllerBase> building, float pollSeconds,
                                    PassengerController** front);

}  // namespace airport
