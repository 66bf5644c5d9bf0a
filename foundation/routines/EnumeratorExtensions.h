// Scheduler entry points called on a routine: start and stop it by its generated key or a given key.
#pragma once

#include <string_view>
#include <utility>

#include "foundation/routines/CoroutineController.h"

namespace airport::EnumeratorExtensions {

using FinishedCallback = CoroutineController::FinishedCallback;

inline bool StartCoroutine(engine::Routine routine, bool overrideIfExists = false, FinishedCallback onFinished = {}) {
  return CoroutineController::StartCoroutine(std::move(routine), overrideIfExists, std::move(onFinished));
}
inline bool StartCoroutine(engine::Routine routine, std::string_view key, bool overrideIfExists = false,
                           FinishedCallback onFinished = {}) {
  return CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
}
inline bool StartCoroutine(engine::Routine routine, const char* key, bool overrideIfExists = false,
                           FinishedCallback onFinished = {}) {
  return CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
}
/// Stops by the routine's generated key.
inline void StopCoroutine(const engine::Routine& routine) { CoroutineController::StopCoroutine(routine); }
/// Stops by `key`; the routine itself is ignored.
inline void StopCoroutine(const engine::Routine& routine, std::string_view key) {
  (void)routine;
  CoroutineController::StopCoroutine(key);
}

}  // namespace airport::EnumeratorExtensions
