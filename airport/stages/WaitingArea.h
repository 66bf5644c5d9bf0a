// A row of waiting seats; follows its waiting building's opened state.
#pragma once

#include "airport/stages/StandsPlace.h"

namespace airport {

class WaitingArea final : public StandsPlace {
  ENGINE_COMPONENT(WaitingArea, "WaitingArea")
};

}  // namespace airport
