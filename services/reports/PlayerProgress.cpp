// One timed step of the player's progress.
#include "services/reports/PlayerProgress.h"

#include <cmath>
#include <limits>
#include <utility>

namespace airport {

// Times one step of progress and folds the time into whole seconds. The stopwatch runs from the
// naming constructor until SaveDuration, which Finalize calls last, and RoundHalfToEven turns
// fractions into seconds, giving 0 for non-finite values and the nearest 32-bit limit for values
// out of range.
std::int32_t RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return 0;
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  if (whole < lo) return std::numeric_limits<std::int32_t>::min();
  if (whole > hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(whole);
}

PlayerProgress::PlayerProgress(std::string name, float duration) : stepName(std::move(name)), _duration(duration) {
  _stopwatch.Start();
}

std::string PlayerProgress::Key() const { return stepName + std::to_string(status); }

void PlayerProgress::Pause() { _stopwatch.Stop(); }

void PlayerProgress::Resume() { _stopwatch.Start(); }

void PlayerProgress::SaveDuration() {
  _stopwatch.Stop();
  // The elapsed time is taken as a float first, as the duration field is single precision.
  stepDuration += RoundHalfToEven(static_cast<float>(_stopwatch.ElapsedSeconds()));
  // Rounded apart from the elapsed time: 2.5 elapsed and 0.5 preset add 2 + 0 = 2, not 3.
  stepDuration += RoundHalfToEven(_duration);
  _stopwatch.Reset();
}

void PlayerProgress::Finalize(std::int32_t targetStatus) {
  status = targetStatus;
  stepCount = 1;
  SaveDuration();
}

}  // namespace airport
