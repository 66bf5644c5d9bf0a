// Pause between the steps of a repeated action.
#pragma once

namespace airport::CoroutineTimeHelper {

/// `time` / `numberOfIteration`, in seconds (float division: 0 iterations give infinity).
[[nodiscard]] constexpr float GetTimeForOneIteration(float time, float numberOfIteration) {
  return time / numberOfIteration;
}

}  // namespace airport::CoroutineTimeHelper
