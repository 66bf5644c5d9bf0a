// Simulated review prompt.
#include "engine/sdk/StoreReviewSdk.h"

namespace engine {

// Hands out pending tasks and settles them through the scheduler: a request yields an info id,
// which a launch must then present. Errors are read from the script when the callback runs. A
// Reset before that leaves the task unfinished.
std::shared_ptr<SdkTask> SimulatedStoreReview::RequestReviewFlow() {
  log_.Record("review", "requestReviewFlow");
  auto task = std::make_shared<SdkTask>();
  scheduler_.After(script_.requestSeconds, [this, task, gen = generation_] {
    if (gen != generation_) return;
    if (script_.requestError) {
      log_.Record("review", "onRequestFailed", {SdkArg(static_cast<int>(*script_.requestError))});
      task->Fail(static_cast<int>(*script_.requestError), "review flow request failed");
      return;
    }
    int info = nextInfo_++;
    log_.Record("review", "onRequested", {SdkArg(info)});
    task->Complete(info);
  });
  return task;
}

std::shared_ptr<SdkTask> SimulatedStoreReview::LaunchReviewFlow(int reviewInfo) {
  log_.Record("review", "launchReviewFlow", {SdkArg(reviewInfo)});
  auto task = std::make_shared<SdkTask>();
  // Ids are issued from 1 upwards, so after one completed request nextInfo_ is 2 and only 1
  // passes. Judged at the call: an id issued during the launch delay does not count.
  bool known = reviewInfo > 0 && reviewInfo < nextInfo_;
  scheduler_.After(script_.launchSeconds, [this, task, known, gen = generation_] {
    if (gen != generation_) return;
    if (script_.launchError || !known) {
      auto code = script_.launchError.value_or(ReviewErrorCode::ErrorLaunchingFlow);
      log_.Record("review", "onLaunchFailed", {SdkArg(static_cast<int>(code))});
      task->Fail(static_cast<int>(code), "review flow launch failed");
      return;
    }
    ++shown_;
    log_.Record("review", "onLaunched");
    task->Complete(0);
  });
  return task;
}

void SimulatedStoreReview::Reset() {
  ++generation_;
  script_ = {};
  shown_ = 0;
}

}  // namespace engine
