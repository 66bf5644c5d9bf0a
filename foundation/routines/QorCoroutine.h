// One keyed routine of the scheduler: the wrapped routine, its running and stopped flags, its callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace airport {

/// Made and owned by CoroutineController; callers meet it in the scheduler's events. Its wrapper
/// runs on the CoroutineWorker: the first step waits one frame, each later step advances the
/// wrapped routine and hands back its wait unchanged, until the routine ends or a stop is noticed
/// (when the current wait is over). Then `Callback(stopped)` runs and `Finished` is raised.
class QorCoroutine : public std::enable_shared_from_this<QorCoroutine> {
 public:
  using FinishedCallback = std::function<void(bool stopped)>;

  QorCoroutine(std::string key, engine::Routine routine, FinishedCallback callback = {});
  QorCoroutine(const QorCoroutine&) = delete;
  QorCoroutine& operator=(const QorCoroutine&) = delete;

  /// Raised once, after `Callback`, with the stopped flag; used by the controller only.
  engine::Event<QorCoroutine&, bool> Finished;
  /// The caller's completion callback; receives true when the routine was stopped.
  FinishedCallback Callback;

  [[nodiscard]] const std::string& Key() const { return _key; }
  /// Sets the running flag and hands the wrapper to the worker. Needs a running world.
  void Start();
  /// Sets the stopped flag and clears the running flag; the wrapped routine takes no further step.
  void Stop();
  [[nodiscard]] bool Running() const { return _running; }
  /// Set by a stop; never cleared.
  [[nodiscard]] bool Stopped() const { return _stopped; }

 private:
  friend class CoroutineController;

  static engine::Routine Wrapper(std::shared_ptr<QorCoroutine> self);
  // Guards for what the wrapped routine hands back: a throw there ends the routine as stopped.
  static engine::Wait Forward(engine::Wait wait, const std::shared_ptr<QorCoroutine>& self);
  static engine::Routine GuardNested(std::shared_ptr<engine::Routine> child, std::shared_ptr<QorCoroutine> self);
  void NoteFailure(std::string what);

  std::string _key;
  engine::Routine _iEnumerator;
  bool _running = false;
  bool _stopped = false;
  // Set when a step of the wrapped routine, of a routine nested in it, or a wait's test threw.
  bool failed_ = false;
  std::string failure_;
  engine::Connection endHandler_;
};

}  // namespace airport
