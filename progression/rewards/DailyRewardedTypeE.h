// The kinds of day reward of the daily login calendar.
#pragma once

#include <cstdint>

namespace airport {

enum class DailyRewardedTypeE : std::int32_t { Ticket = 0, Token = 1, Profit = 2, Ginger = 3 };

}  // namespace airport
