// One flight of a hired pilot in progress; held only in memory.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"

namespace airport {

class PilotController;

struct FlightDatum {
  std::int32_t numberOfPassenger = 0;  ///< the gate's quota when the pilot was called
  engine::Handle<PilotController> assignedPilot;
  float arrivedTime = 0;  ///< seconds of flight left, counted down by frame time while active
  bool isFlightActive = false;
};

}  // namespace airport
