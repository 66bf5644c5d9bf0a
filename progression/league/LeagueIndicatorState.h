// How a league's cup shows on the league table.
#pragma once

#include <cstdint>

namespace airport {

enum class LeagueIndicatorState : std::int32_t { Locked = 0, Current = 1, Passed = 2 };

}  // namespace airport
