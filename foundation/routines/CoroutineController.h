// The keyed routine scheduler: start, stop and query routines by text key; delayed and conditional actions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "foundation/routines/QorCoroutine.h"

namespace airport {

/// All routines run on the persistent CoroutineWorker in the engine's routine pass, main thread
/// only. A keyed routine takes its first step one frame after its start. At most one routine is
/// registered per key: a second start is refused with a warning unless it overrides, which stops
/// the registered one first. An empty key stands for "no key": starts then use the generated key
/// (the routine's kind, see engine::Routine::WithKind), the delayed actions run untracked.
///
/// Timing callers rely on:
/// - IsCoroutineRunning(key) is true from the start call on; the first step runs next frame.
/// - A stop unregisters the key at once and raises CoroutineFinished(routine, true); the callback
///   (true) runs when the wait the routine is in is over, and its code after that wait never runs.
/// - At a natural end the callback (false) runs first, while the key is still registered but no
///   longer running; then the key is removed and CoroutineFinished(routine, false) is raised.
/// - A step (or a nested routine, or a wait's test) that throws ends the routine as stopped: it is
///   logged, unregistered, CoroutineFinished(routine, true) is raised and the callback gets true.
///
/// The registry and both events are process-wide. They belong to the world of the worker: when the
/// worker goes with its world, they are reset as by Reset().
class CoroutineController {
 public:
  using FinishedCallback = QorCoroutine::FinishedCallback;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using CoroutineMap = std::unordered_map<std::string, std::shared_ptr<QorCoroutine>, KeyHash, std::equal_to<>>;

  CoroutineController() = delete;

  /// Registered routines by key.
  [[nodiscard]] static const CoroutineMap& Coroutines();
  /// Raised when a routine has been registered.
  [[nodiscard]] static engine::StaticEvent<QorCoroutine&>& CoroutineStarted();
  /// Raised when a registered routine is unregistered: (routine, isStopped).
  [[nodiscard]] static engine::StaticEvent<QorCoroutine&, bool>& CoroutineFinished();
  /// The scheduler's logger ("CoroutineController", minimum Warning).
  [[nodiscard]] static const QorLog& Log();

  /// Starts under the routine's generated key. False when refused (or no world runs).
  static bool StartCoroutine(engine::Routine routine, bool overrideIfExists = false, FinishedCallback onFinished = {});
  /// Starts under `key` (empty: the generated key). `onFinished` receives the stopped flag; a
  /// refused routine is dropped without running and its `onFinished` is never called.
  static bool StartCoroutine(engine::Routine routine, std::string_view key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {});
  static bool StartCoroutine(engine::Routine routine, const char* key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {}) {
    return StartCoroutine(std::move(routine), std::string_view(key ? key : ""), overrideIfExists,
                          std::move(onFinished));
  }

  /// Stops the routine under `key`; an unknown key writes a warning and changes nothing.
  static void StopCoroutine(std::string_view key);
  /// Stops under the routine's generated key; an absent routine does nothing.
  static void StopCoroutine(const engine::Routine& routine);

  /// True when a routine is registered under the key and still running.
  [[nodiscard]] static bool IsCoroutineRunning(std::string_view key);
  [[nodiscard]] static bool IsCoroutineRunning(const engine::Routine& routine);

  /// Runs `actionToInvoke` after `time` seconds of real time (scaled game time when
  /// `ignoreTimeScale` is false). With a key it is a keyed routine (its action runs one frame
  /// later than asked, it can be stopped); without, it is untracked and its wait starts at once.
  static void DoAfterGivenTime(double time, std::function<void()> actionToInvoke, std::string_view key = {},
                               bool overrideIfExists = false, bool ignoreTimeScale = true);
  /// Runs `actionToInvoke` once the predicate holds; the predicate is tested once per frame. A
  /// keyed call on a registered key is refused like a start without override.
  static void DoAfterCondition(std::function<bool()> predicate, std::function<void()> actionToInvoke,
                               std::string_view key = {});
  /// Runs `actionToInvoke` after one physics step length, read at the call (real time by
  /// default). A keyed call on a registered key is refused like a start without override.
  static void DoAfterFixedUpdate(std::function<void()> actionToInvoke, std::string_view key = {},
                                 bool ignoreTimeScale = true);

  /// Empties the registry and drops every subscriber of both events (the worker's own too).
  /// Routines already running go on untracked; at their natural end their callback still runs and
  /// a "does NOT exist" warning is written.
  static void Reset();

  /// The key a keyless start uses: the routine's kind; empty for a routine without a kind.
  [[nodiscard]] static std::string GeneratedKey(const engine::Routine& routine);

 private:
  friend class QorCoroutine;
  static bool Register(std::string key, engine::Routine routine, FinishedCallback onFinished);
  static void OnRoutineFinished(QorCoroutine& coroutine, bool stopped);
  static void EndFailed(QorCoroutine& coroutine);

  ENGINE_STATIC_RESET(CoroutineController, Reset);
};

}  // namespace airport
