// Scheduler entry point called on an action: run it after a time of real time.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "foundation/routines/CoroutineController.h"

namespace airport::ActionExtensions {

/// CoroutineController::DoAfterGivenTime without override, in real time.
inline void DoAfterGivenTime(std::function<void()> action, double time, std::string_view key = {}) {
  CoroutineController::DoAfterGivenTime(time, std::move(action), key, false, true);
}

}  // namespace airport::ActionExtensions
