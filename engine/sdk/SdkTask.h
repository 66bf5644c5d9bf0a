// An asynchronous SDK operation a routine can wait for: done with a result or failed with a code.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Awaitable.h"

namespace engine {

/// Finished on the main thread in the input phase. `co_yield task;` waits for it.
class SdkTask final : public Awaitable {
 public:
  [[nodiscard]] bool IsDone() const override { return done_; }
  [[nodiscard]] bool Failed() const { return failed_; }
  /// The operation's answer once done (a status number, an info id); 0 when failed.
  [[nodiscard]] int Result() const { return result_; }
  [[nodiscard]] int ErrorCode() const { return errorCode_; }
  [[nodiscard]] const std::string& Error() const { return error_; }
  /// Raised once, when done.
  Event<SdkTask&> Completed;

  // Simulator side.
  void Complete(int result) {
    if (done_) return;
    result_ = result;
    done_ = true;
    Completed.Raise(*this);
  }
  void Fail(int code, std::string message) {
    if (done_) return;
    failed_ = true;
    errorCode_ = code;
    error_ = std::move(message);
    done_ = true;
    Completed.Raise(*this);
  }

 private:
  bool done_ = false;
  bool failed_ = false;
  int result_ = 0;
  int errorCode_ = 0;
  std::string error_;
};

}  // namespace engine
