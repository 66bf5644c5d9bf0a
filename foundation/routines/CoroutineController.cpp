/*
 * Registers routines under text keys and runs them through the worker. A start settles the key,
 * deals with a routine already holding it, then wraps, starts and registers the new one. Routines
 * leave the registry by a stop, a natural end or a failure, and a failure of a registered routine
 * goes through the stop path. Delayed actions are small wait routines that take the keyed path
 * when given a key and otherwise go straight to the worker. Registry, events and logger share one
 * process-wide state, used without locking.
 */
#include "foundation/routines/CoroutineController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/routines/CoroutineWorker.h"

namespace airport {
namespace {

struct SchedulerState {
  CoroutineController::CoroutineMap coroutines;
  engine::StaticEvent<QorCoroutine&> started;
  engine::StaticEvent<QorCoroutine&, bool> finished;
  QorLog log{"CoroutineController", DebugLevels::Warning};
};

// Built on first use, so code that runs during static initialisation can already reach the
// registry and events.
SchedulerState& State() {
  static SchedulerState state;
  return state;
}

// The three one-step waits of the delayed actions.
engine::Routine WaitScaled(double time, std::function<void()> action) {
  // The action is a by-value parameter, so it lives in the routine's own frame across the wait; a
  // reference could dangle by the time it resumes.
  co_yield engine::WaitForSeconds(time);
  // Calling an empty std::function would throw, so an empty action makes this a plain wait.
  if (action) action();
}

engine::Routine WaitReal(double time, std::function<void()> action) {
  co_yield engine::WaitForSecondsRealtime(time);
  if (action) action();
}

engine::Routine WaitUntilHolds(std::function<bool()> predicate, std::function<void()> action) {
  co_yield engine::WaitUntil(std::move(predicate));
  if (action) action();
}

// Both callers either pass a non-empty key or run untracked, so the kind set here never becomes a
// registry key.
engine::Routine MakeTimedWait(double time, std::function<void()> action, bool ignoreTimeScale) {
  if (ignoreTimeScale) return WaitReal(time, std::move(action)).WithKind("CoroutineController.WaitReal");
  return WaitScaled(time, std::move(action)).WithKind("CoroutineController.WaitScaled");
}

// Untracked: straight onto the worker, its wait starting now.
void RunUntracked(engine::Routine routine) {
  // Asking for the worker creates it when a world runs, so null here means there is no world to
  // run on.
  CoroutineWorker* worker = CoroutineWorker::Instance();
  if (worker == nullptr) {
    engine::Debug::LogError("CoroutineController: no world runs; the delayed action is dropped.");
    return;
  }
  worker->Run(std::move(routine));
}

std::string AlreadyExists(std::string_view key) {
  return "Coroutine ALREADY exists! Key: " + std::string(key) +
         "\nHint: You can override it or if you want multiple instances then give this coroutine a key!";
}

}  // namespace

const CoroutineController::CoroutineMap& CoroutineController::Coroutines() { return State().coroutines; }
engine::StaticEvent<QorCoroutine&>& CoroutineController::CoroutineStarted() { return State().started; }
engine::StaticEvent<QorCoroutine&, bool>& CoroutineController::CoroutineFinished() { return State().finished; }
const QorLog& CoroutineController::Log() { return State().log; }

// Routines of the same kind share this key, so two of them cannot be registered side by side
// without explicit keys.
std::string CoroutineController::GeneratedKey(const engine::Routine& routine) { return std::string(routine.Kind()); }

bool CoroutineController::StartCoroutine(engine::Routine routine, bool overrideIfExists, FinishedCallback onFinished) {
  return StartCoroutine(std::move(routine), std::string_view(), overrideIfExists, std::move(onFinished));
}

bool CoroutineController::StartCoroutine(engine::Routine routine, std::string_view key, bool overrideIfExists,
                                         FinishedCallback onFinished) {
  // Must come before the routine is moved on, since the generated key is read from it.
  std::string k = key.empty() ? GeneratedKey(routine) : std::string(key);
  if (State().coroutines.contains(k)) {
    if (!overrideIfExists) {
      Log().Warning(AlreadyExists(k));
      return false;
    }
    Log().Info("Coroutine already exists! It will be OVERRIDEN! Key: " + k);
    // Unregisters the old routine and raises its finished event before the new one is registered,
    // so subscribers see the end before the start.
    StopCoroutine(k);
  }
  return Register(std::move(k), std::move(routine), std::move(onFinished));
}

bool CoroutineController::Register(std::string key, engine::Routine routine, FinishedCallback onFinished) {
  if (CoroutineWorker::Instance() == nullptr) {
    engine::Debug::LogError("CoroutineController: no world runs; the routine is not started. Key: " + key);
    return false;
  }
  Log().Debug("Coroutine will be started. Key: " + key);
  // The key is copied here because it is moved into the map below.
  auto coroutine = std::make_shared<QorCoroutine>(key, std::move(routine), std::move(onFinished));
  // The connection is kept on the routine so that OnRoutineFinished can cut it.
  coroutine->endHandler_ = coroutine->Finished.Add(&CoroutineController::OnRoutineFinished);
  coroutine->Start();
  // Registered before the started event, so a subscriber can already look the routine up. The
  // local pointer keeps it alive even if that subscriber stops it.
  State().coroutines.insert_or_assign(std::move(key), coroutine);
  State().started.Raise(*coroutine);
  return true;
}

void CoroutineController::StopCoroutine(std::string_view key) {
  auto& map = State().coroutines;
  auto it = map.find(key);
  if (it == map.end()) {
    Log().Warning("Coroutine does NOT exist! Key: " + std::string(key));
    return;
  }
  // A second owner is needed: erasing the entry could otherwise destroy the routine that the event
  // and the log line still use.
  std::shared_ptr<QorCoroutine> coroutine = it->second;
  coroutine->Stop();
  // Erased before the event is raised, so a subscriber finds the key free and may start a new
  // routine under it.
  map.erase(it);
  State().finished.Raise(*coroutine, true);
  Log().Debug("Coroutine is STOPPED! Key: " + coroutine->Key());
}

// Matches by kind, not by identity: it stops whichever routine holds the generated key, even if
// that is not the one passed in.
void CoroutineController::StopCoroutine(const engine::Routine& routine) {
  if (!routine.Valid()) return;
  StopCoroutine(GeneratedKey(routine));
}

bool CoroutineController::IsCoroutineRunning(std::string_view key) {
  const auto& map = State().coroutines;
  auto it = map.find(key);
  return it != map.end() && it->second->Running();
}

bool CoroutineController::IsCoroutineRunning(const engine::Routine& routine) {
  return IsCoroutineRunning(GeneratedKey(routine));
}

void CoroutineController::DoAfterGivenTime(double time, std::function<void()> actionToInvoke, std::string_view key,
                                           bool overrideIfExists, bool ignoreTimeScale) {
  engine::Routine wait = MakeTimedWait(time, std::move(actionToInvoke), ignoreTimeScale);
  if (key.empty()) {
    RunUntracked(std::move(wait));
    return;
  }
  // The result is not passed on: when the key is taken without override, the wait and its action
  // are dropped and the scheduler's warning is the only sign.
  StartCoroutine(std::move(wait), key, overrideIfExists);
}

void CoroutineController::DoAfterCondition(std::function<bool()> predicate, std::function<void()> actionToInvoke,
                                           std::string_view key) {
  engine::Routine wait =
      WaitUntilHolds(std::move(predicate), std::move(actionToInvoke)).WithKind("CoroutineController.WaitUntil");
  if (key.empty()) {
    RunUntracked(std::move(wait));
    return;
  }
  StartCoroutine(std::move(wait), key, false);
}

void CoroutineController::DoAfterFixedUpdate(std::function<void()> actionToInvoke, std::string_view key,
                                             bool ignoreTimeScale) {
  engine::World* world = engine::World::Current();
  // With no current world the step falls back to 0, and the start below does its own check for a
  // worker. This waits for elapsed time rather than for a physics step: a step of 0.02 gives a
  // wait of 0.02 seconds.
  const double step = world != nullptr ? world->Time().fixedDeltaTime : 0.0;
  engine::Routine wait = MakeTimedWait(step, std::move(actionToInvoke), ignoreTimeScale);
  if (key.empty()) {
    RunUntracked(std::move(wait));
    return;
  }
  StartCoroutine(std::move(wait), key, false);
}

// Neither event is raised for the routines dropped here, so subscribers get no end notice for
// them.
void CoroutineController::Reset() {
  SchedulerState& state = State();
  state.coroutines = CoroutineMap();
  state.started.Clear();
  state.finished.Clear();
}

void CoroutineController::OnRoutineFinished(QorCoroutine& coroutine, bool stopped) {
  coroutine.endHandler_.Disconnect();
  if (stopped) return;  // the stop already unregistered it and raised CoroutineFinished
  auto& map = State().coroutines;
  auto it = map.find(coroutine.Key());
  // The key alone is not proof: after Reset a newer routine may be registered under the same key,
  // and an older one ending must not remove it.
  if (it == map.end() || it->second.get() != &coroutine) {
    Log().Warning("Coroutine does NOT exist! Key: " + coroutine.Key());
    return;
  }
  // Takes over ownership before the erase, since the map may hold the last owner and the routine
  // is still passed to the event.
  std::shared_ptr<QorCoroutine> keep = std::move(it->second);
  map.erase(it);
  State().finished.Raise(coroutine, false);
}

// Ends a routine whose step threw. If it is still the registered holder of its key, the normal
// stop unregisters it and raises the event with true; the identity test spares a newer routine
// using that key.
void CoroutineController::EndFailed(QorCoroutine& coroutine) {
  engine::Debug::LogException("Coroutine failed and is stopped. Key: " + coroutine.Key() + ": " + coroutine.failure_);
  auto& map = State().coroutines;
  auto it = map.find(coroutine.Key());
  if (it != map.end() && it->second.get() == &coroutine) {
    StopCoroutine(coroutine.Key());
  } else {
    coroutine.Stop();  // untracked (after Reset): only the flags
  }
}

}  // namespace airport
