// A passenger's place in its stage.
#pragma once

#include <cstdint>

namespace airport {

enum class ProcessStatus : std::int32_t {
  InStandingArea = 0,
  InWaitingArea = 1,
  InQueue = 2,
  InProcess = 3,
  Outside = 4,
  RunOutPatience = 5,
};

}  // namespace airport
