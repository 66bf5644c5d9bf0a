// Integer rounding helper.
#pragma once

#include <cstdint>

namespace airport::MathHelper {

/// (value / roundVal) * roundVal with the division toward zero: rounds toward zero to a multiple
/// of `roundVal` (149 with 50 gives 100). `roundVal` 0 gives 0.
[[nodiscard]] constexpr std::int32_t RoundToUp(std::int32_t value, std::int32_t roundVal) {
  if (roundVal == 0) return 0;
  if (roundVal == -1) return value;  // every number is a multiple; avoids the one overflowing quotient
  return (value / roundVal) * roundVal;
}

}  // namespace airport::MathHelper
