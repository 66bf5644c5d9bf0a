// A reusable real-time wait whose length is drawn anew each time it is asked to.
#pragma once

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"

namespace airport {

/// A wait of real time (it keeps counting while the time scale is 0). Yield it in a routine:
///   co_yield wait.WaitRandomTime(0.5f, 1.5f);
class RandomWaitForSeconds {
 public:
  explicit RandomWaitForSeconds(float time) : waitTime_(time) {}

  /// Draws a new length, uniform in [minInclusive, maxInclusive], from the running world's stream,
  /// and returns this same object.
  RandomWaitForSeconds& WaitRandomTime(float minInclusive, float maxInclusive);
  RandomWaitForSeconds& WaitRandomTime(float minInclusive, float maxInclusive, engine::Random& random);

  [[nodiscard]] float WaitTime() const { return waitTime_; }
  /// The engine wait for the current length.
  operator engine::Wait() const { return engine::WaitForSecondsRealtime(waitTime_); }  // NOLINT

 private:
  float waitTime_;
};

}  // namespace airport
