// Unix time stamps (seconds or milliseconds since 1970-01-01 UTC) as date ticks.
#pragma once

#include <cstdint>

#include "engine/core/WallClock.h"

namespace airport {

class DateTimeExtensions {
 public:
  DateTimeExtensions() = delete;
  /// 1970-01-01 00:00:00 UTC plus `seconds`; the minimum date for 0 or less.
  [[nodiscard]] static engine::Ticks FromUnixTimestamp(std::int32_t seconds);
  /// 1970-01-01 00:00:00 UTC plus `milliseconds`; the minimum date for 0 or less, the maximum
  /// date for a stamp beyond it (a server's clock reply is outside input).
  [[nodiscard]] static engine::Ticks FromUnixTimestamp(std::int64_t milliseconds);
};

}  // namespace airport
