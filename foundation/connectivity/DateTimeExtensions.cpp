/*
 * Converts Unix stamps to ticks, with the parameter's integer width choosing the unit: 32 bits for
 * seconds, 64 for milliseconds.
 */
#include "foundation/connectivity/DateTimeExtensions.h"

#include "engine/core/DateTime.h"

namespace airport {

engine::Ticks DateTimeExtensions::FromUnixTimestamp(std::int32_t seconds) {
  if (seconds <= 0) return engine::DateTime::kMinTicks;
  // Widened before multiplying, so the product is computed in 64 bits.
  return engine::DateTime::kUnixEpochTicks + std::int64_t{seconds} * engine::DateTime::kTicksPerSecond;
}

engine::Ticks DateTimeExtensions::FromUnixTimestamp(std::int64_t milliseconds) {
  using namespace engine::DateTime;
  if (milliseconds <= 0) return kMinTicks;
  // Dividing the remaining tick range gives a limit that can be tested before any multiplication.
  constexpr std::int64_t kMaxMilliseconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
  if (milliseconds > kMaxMilliseconds) return kMaxTicks;
  return FromUnixMilliseconds(milliseconds);
}

}  // namespace airport
