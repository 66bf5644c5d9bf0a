// Conversions between ticks, Unix time and calendar fields; fixed English formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"

namespace engine::DateTime {

inline constexpr Ticks kTicksPerMillisecond = 10'000;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 864'000'000'000;
inline constexpr Ticks kMinTicks = 0;
inline constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;
/// Ticks at 1970-01-01 00:00:00.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

struct Fields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

[[nodiscard]] Fields ToFields(Ticks t);
/// Nullopt when a field is out of range.
[[nodiscard]] std::optional<Ticks> FromFields(const Fields& f);
[[nodiscard]] constexpr Ticks FromUnixMilliseconds(std::int64_t ms) {
  return kUnixEpochTicks + ms * kTicksPerMillisecond;
}
[[nodiscard]] constexpr std::int64_t ToUnixMilliseconds(Ticks t) {
  return (t - kUnixEpochTicks) / kTicksPerMillisecond;
}
[[nodiscard]] constexpr std::int64_t ToUnixSeconds(Ticks t) { return (t - kUnixEpochTicks) / kTicksPerSecond; }
[[nodiscard]] constexpr Ticks Clamp(Ticks t) { return t < kMinTicks ? kMinTicks : (t > kMaxTicks ? kMaxTicks : t); }

/// "MM/dd/yyyy HH:mm:ss".
[[nodiscard]] std::string FormatGeneral(Ticks t);
[[nodiscard]] std::optional<Ticks> ParseGeneral(std::string_view text);
/// "d MMMM yyyy" with English month names, e.g. "7 March 2026".
[[nodiscard]] std::string FormatLongDate(Ticks t);
[[nodiscard]] std::optional<Ticks> ParseLongDate(std::string_view text);

}  // namespace engine::DateTime
