// Stopping a keyed routine only while one runs under the key, as callers do on disable and dispose.
#pragma once

#include <string_view>

#include "foundation/routines/CoroutineController.h"

namespace airport {

/// Stops the routine under `key` when one is running; otherwise does nothing and writes nothing
/// (CoroutineController::StopCoroutine warns about a key it does not know).
inline void StopCoroutineIfRunning(std::string_view key) {
  if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

}  // namespace airport
