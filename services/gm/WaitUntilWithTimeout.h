// A routine wait that ends when a condition holds or a time-out of scaled game time is used up.
#pragma once

#include <functional>

#include "engine/routine/Awaitable.h"

namespace airport {

/// Tested once a frame: each test first takes the frame's scaled duration off the time-out, then
/// the wait ends when the time-out is used up or the predicate holds. Stands still while the time
/// scale is 0 (unless the predicate holds).
class WaitUntilWithTimeout final : public engine::CustomWait {
 public:
  WaitUntilWithTimeout(std::function<bool()> predicate, float timeoutSeconds)
      : predicate_(std::move(predicate)), timeout_(timeoutSeconds) {}
  bool KeepWaiting() override;
  /// Seconds of the time-out still left.
  [[nodiscard]] float Remaining() const { return timeout_; }

 private:
  std::function<bool()> predicate_;
  float timeout_;
};

}  // namespace airport
