// Calendar time for the game: UTC and local now as ticks, injectable so tests can jump days.
#pragma once

#include <cstdint>

namespace engine {

/// Ticks are 100 ns units since 0001-01-01 00:00:00, without a kind.
using Ticks = std::int64_t;

/// Seconds of the machine's monotonic clock since an arbitrary start: for pacing work by real
/// elapsed time (caches, throttles), never for game time.
[[nodiscard]] double MonotonicSeconds();

class WallClock {
 public:
  virtual ~WallClock() = default;
  [[nodiscard]] virtual Ticks UtcNow() const = 0;
  /// Offset of local time from UTC at the given UTC instant.
  [[nodiscard]] virtual Ticks LocalOffset(Ticks utc) const = 0;
  [[nodiscard]] Ticks LocalNow() const {
    const Ticks u = UtcNow();
    return u + LocalOffset(u);
  }
  /// Called by the loop with each frame's real duration (a simulated clock moves with it).
  virtual void Advance(double realSeconds) { (void)realSeconds; }
};

/// The device's clock and time zone (through the C library).
class SystemWallClock final : public WallClock {
 public:
  [[nodiscard]] Ticks UtcNow() const override;
  [[nodiscard]] Ticks LocalOffset(Ticks utc) const override;
};

/// A clock that moves only with the loop's real time and explicit jumps; fixed local offset.
class SimulatedWallClock final : public WallClock {
 public:
  /// Starts at 2026-01-01 12:00:00 UTC, local offset 0, unless set.
  SimulatedWallClock();
  [[nodiscard]] Ticks UtcNow() const override { return now_; }
  [[nodiscard]] Ticks LocalOffset(Ticks) const override { return offset_; }
  void Advance(double realSeconds) override;
  void SetUtcNow(Ticks t) { now_ = t; }
  void SetLocalOffset(Ticks offset) { offset_ = offset; }
  void JumpSeconds(double seconds) { Advance(seconds); }
  void JumpDays(double days) { Advance(days * 86400.0); }

 private:
  Ticks now_;
  Ticks offset_ = 0;
  double fraction_ = 0;
};

}  // namespace engine
