// Which side the ticket counter last slid to.
#pragma once

#include <cstdint>

namespace airport {

enum class CoinBarPos : std::int32_t { None = 0, CoinBarLeft = 1, CoinBarRight = 2 };

}  // namespace airport
