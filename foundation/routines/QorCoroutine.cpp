#include "foundation/routines/QorCoroutine.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Awaitable.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/routines/CoroutineWorker.h"

namespace airport {
namespace {

// The text of the exception being handled; call from a catch block only.
std::string CurrentErrorText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

class GuardedOperation final : public engine::Awaitable {
 public:
  GuardedOperation(std::shared_ptr<engine::Awaitable> inner, std::function<void(std::string)> fail)
      : inner_(std::move(inner)), fail_(std::move(fail)) {}
  [[nodiscard]] bool IsDone() const override {
    try {
      return inner_->IsDone();
    } catch (...) {
      fail_(CurrentErrorText());
      return true;
    }
  }

 private:
  std::shared_ptr<engine::Awaitable> inner_;
  std::function<void(std::string)> fail_;
};

class GuardedCustomWait final : public engine::CustomWait {
 public:
  GuardedCustomWait(std::shared_ptr<engine::CustomWait> inner, std::function<void(std::string)> fail)
      : inner_(std::move(inner)), fail_(std::move(fail)) {}
  bool KeepWaiting() override {
    try {
      return inner_->KeepWaiting();
    } catch (...) {
      fail_(CurrentErrorText());
      return false;
    }
  }

 private:
  std::shared_ptr<engine::CustomWait> inner_;
  std::function<void(std::string)> fail_;
};

}  // namespace

QorCoroutine::QorCoroutine(std::string key, engine::Routine routine, FinishedCallback callback)
    : Callback(std::move(callback)), _key(std::move(key)), _iEnumerator(std::move(routine)) {}

void QorCoroutine::Start() {
  _running = true;
  if (CoroutineWorker* worker = CoroutineWorker::Instance()) worker->Run(Wrapper(shared_from_this()));
}

void QorCoroutine::Stop() {
  _stopped = true;
  _running = false;
}

void QorCoroutine::NoteFailure(std::string what) {
  if (failed_) return;
  failed_ = true;
  failure_ = std::move(what);
}

engine::Wait QorCoroutine::Forward(engine::Wait wait, const std::shared_ptr<QorCoroutine>& self) {
  // Plain waits (frames, seconds) pass as they are; only waits that run caller code are wrapped.
  auto failure = [&self] {
    return [weak = std::weak_ptr<QorCoroutine>(self)](std::string what) {
      if (auto c = weak.lock()) c->NoteFailure(std::move(what));
    };
  };
  switch (wait.kind) {
    case engine::WaitKind::Nested:
      if (wait.child && wait.child->Valid())
        wait.child = std::make_shared<engine::Routine>(GuardNested(std::move(wait.child), self));
      break;
    case engine::WaitKind::Until:
    case engine::WaitKind::While:
      if (wait.predicate) {
        // A failed test ends the wait: true ends an Until, false ends a While.
        const bool endValue = wait.kind == engine::WaitKind::Until;
        wait.predicate = [p = std::move(wait.predicate), fail = failure(), endValue]() {
          try {
            return p();
          } catch (...) {
            fail(CurrentErrorText());
            return endValue;
          }
        };
      }
      break;
    case engine::WaitKind::Operation:
      if (wait.operation) wait.operation = std::make_shared<GuardedOperation>(std::move(wait.operation), failure());
      break;
    case engine::WaitKind::Custom:
      if (wait.custom) wait.custom = std::make_shared<GuardedCustomWait>(std::move(wait.custom), failure());
      break;
    default: break;
  }
  return wait;
}

engine::Routine QorCoroutine::GuardNested(std::shared_ptr<engine::Routine> child, std::shared_ptr<QorCoroutine> self) {
  for (;;) {
    bool more = false;
    try {
      more = child->MoveNext();
    } catch (...) {
      self->NoteFailure(CurrentErrorText());
      more = false;
    }
    if (!more) co_return;
    co_yield Forward(std::move(child->Current()), self);
  }
}

engine::Routine QorCoroutine::Wrapper(std::shared_ptr<QorCoroutine> self) {
  // The extra frame: the wrapped routine's first step runs in the next frame, by which time the
  // key is registered.
  co_yield engine::NextFrame();
  while (self->_running) {
    bool more = false;
    try {
      more = self->_iEnumerator.MoveNext();
    } catch (...) {
      self->NoteFailure(CurrentErrorText());
    }
    if (self->failed_) {
      CoroutineController::EndFailed(*self);
      break;
    }
    if (!more) {
      self->_running = false;
      break;
    }
    // Frame and time waits run no caller code: they are handed back as they are.
    engine::Wait& wait = self->_iEnumerator.Current();
    if (wait.kind == engine::WaitKind::NextFrame || wait.kind == engine::WaitKind::EndOfFrame ||
        wait.kind == engine::WaitKind::ScaledSeconds || wait.kind == engine::WaitKind::RealSeconds) {
      co_yield std::move(wait);
    } else {
      co_yield Forward(std::move(wait), self);
    }
    if (self->failed_) {
      CoroutineController::EndFailed(*self);
      break;
    }
  }
  // The wrapped routine takes no further step: free its frames now.
  self->_iEnumerator = engine::Routine();
  if (self->Callback) {
    try {
      self->Callback(self->_stopped);
    } catch (...) {
      // The routine still has to be unregistered; a throwing callback must not keep its key.
      engine::Debug::LogException("Coroutine callback failed. Key: " + self->_key + ": " + CurrentErrorText());
    }
  }
  self->Finished.Raise(*self, self->_stopped);
}

}  // namespace airport
