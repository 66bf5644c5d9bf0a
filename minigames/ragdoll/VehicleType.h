// Which vehicle a suspension belongs to (numbered apart from the seating game's environments).
#pragma once

#include <cstdint>

namespace airport {

enum class VehicleType : std::int32_t {
  Plane = 0,
  Bus = 1,
};

}  // namespace airport
