// Which directional light the scene shows: the airport's or the flight's.
#pragma once

#include <cstdint>

namespace airport {

enum class MiniGameLight : std::int32_t { AirportLight = 0, FlightLight = 1 };

}  // namespace airport
