/*
 * Supplies calendar time in ticks, from the system clock or from a simulated one moved by Advance,
 * plus a monotonic seconds counter for pacing.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/DateTime.h"

namespace engine {

double MonotonicSeconds() {
  // Read through the vDSO: no system call.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Ticks SystemWallClock::UtcNow() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return DateTime::FromUnixMilliseconds(ms);
}

Ticks SystemWallClock::LocalOffset(Ticks utc) const {
  const std::time_t t = static_cast<std::time_t>(DateTime::ToUnixSeconds(utc));
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving at that instant.
  return static_cast<Ticks>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

SimulatedWallClock::SimulatedWallClock() : now_(*DateTime::FromFields(DateTime::Fields{2026, 1, 1, 12, 0, 0, 0})) {}

void SimulatedWallClock::Advance(double realSeconds) {
  // Accumulates fractions of a tick so that many small frames add up exactly.
  const double ticks = realSeconds * static_cast<double>(DateTime::kTicksPerSecond) + fraction_;
  // Floor keeps the remainder in [0, 1) for backward jumps too. Advancing twice by 2.5 ticks moves
  // 2, then 3.
  const double whole = std::floor(ticks);
  fraction_ = ticks - whole;
  now_ = DateTime::Clamp(now_ + static_cast<Ticks>(whole));
}

}  // namespace engine
