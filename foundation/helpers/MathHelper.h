// Integer rounding helpers: toward zero to a multiple, half to even, and sums that saturate.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace airport::MathHelper {

/// (value / roundVal) * roundVal with the division toward zero: rounds toward zero to a multiple
/// of `roundVal` (149 with 50 gives 100). `roundVal` 0 gives 0.
[[nodiscard]] constexpr std::int32_t RoundToUp(std::int32_t value, std::int32_t roundVal) {
  if (roundVal == 0) return 0;
  if (roundVal == -1) return value;  // every number is a multiple; avoids the one overflowing quotient
  return (value / roundVal) * roundVal;
}

/// The nearest whole number, ties to the even neighbour (2.5 gives 2, 3.5 gives 4), whatever the
/// floating-point rounding mode. NaN and infinities come back unchanged.
[[nodiscard]] inline double RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double lower = std::floor(value);
  const double diff = value - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

/// `value` + `delta`, held inside the range of a 32-bit int instead of wrapping.
[[nodiscard]] constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  if (delta > hi - lo) delta = hi - lo;
  if (delta < lo - hi) delta = lo - hi;
  const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
  return static_cast<std::int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

/// A double as a 32-bit int, clamped to the int range; NaN gives 0.
[[nodiscard]] inline std::int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace airport::MathHelper
