// The pending answer of the consent flow: consent given or not, a consent error, or another failure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Awaitable.h"
#include "services/ads/ConsentException.h"

namespace airport {

/// Finished once, on the main thread, by the consent provider; a routine can wait for it
/// (`co_yield task`). Later finishes are ignored.
class ConsentTask final : public engine::Awaitable {
 public:
  enum class State { Pending, Completed, FailedWithConsentError, Failed };

  [[nodiscard]] bool IsDone() const override { return state_ != State::Pending; }
  [[nodiscard]] State GetState() const { return state_; }
  /// The flow's answer once Completed: true when consent counts as given.
  [[nodiscard]] bool Result() const { return result_; }
  /// Set when the consent SDK reported an error.
  [[nodiscard]] const std::optional<ConsentException>& Exception() const { return exception_; }
  /// What went wrong otherwise (Failed).
  [[nodiscard]] const std::string& Failure() const { return failure_; }

  /// Runs `fn` now when done, otherwise once when done.
  void OnDone(std::function<void(const ConsentTask&)> fn) {
    if (IsDone()) {
      fn(*this);
      return;
    }
    waiters_.push_back(std::move(fn));
  }

  // The provider's side.
  void Complete(bool result) {
    if (IsDone()) return;
    result_ = result;
    Finish(State::Completed);
  }
  void Fail(ConsentException exception) {
    if (IsDone()) return;
    exception_ = std::move(exception);
    Finish(State::FailedWithConsentError);
  }
  void Fail(std::string what) {
    if (IsDone()) return;
    failure_ = std::move(what);
    Finish(State::Failed);
  }

 private:
  void Finish(State state) {
    state_ = state;
    std::vector<std::function<void(const ConsentTask&)>> waiters;
    waiters.swap(waiters_);
    for (auto& fn : waiters) fn(*this);
  }

  State state_ = State::Pending;
  bool result_ = false;
  std::optional<ConsentException> exception_;
  std::string failure_;
  std::vector<std::function<void(const ConsentTask&)>> waiters_;
};

}  // namespace airport
