// The spots where a passenger stands when it arrives at a stage.
#pragma once

#include "airport/stages/StandsPlace.h"

namespace airport {

class StandingArea final : public StandsPlace {
  ENGINE_COMPONENT(StandingArea, "StandingArea")
};

}  // namespace airport
