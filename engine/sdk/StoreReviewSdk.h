// The store's in-app review prompt (request a review flow, then launch it) and its simulator.
#pragma once

#include <memory>
#include <optional>

#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkTask.h"

namespace engine {

/// Error codes of the review prompt; 0 is none.
enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };

class StoreReviewSdk {
 public:
  virtual ~StoreReviewSdk() = default;
  /// Done with Result() = the review info id, or failed with a ReviewErrorCode.
  [[nodiscard]] virtual std::shared_ptr<SdkTask> RequestReviewFlow() = 0;
  /// Done, or failed with a ReviewErrorCode.
  [[nodiscard]] virtual std::shared_ptr<SdkTask> LaunchReviewFlow(int reviewInfo) = 0;
};

struct StoreReviewScript {
  std::optional<ReviewErrorCode> requestError;
  std::optional<ReviewErrorCode> launchError;
  double requestSeconds = 0.3;
  double launchSeconds = 1.0;
};

class SimulatedStoreReview final : public StoreReviewSdk {
 public:
  SimulatedStoreReview(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  [[nodiscard]] std::shared_ptr<SdkTask> RequestReviewFlow() override;
  [[nodiscard]] std::shared_ptr<SdkTask> LaunchReviewFlow(int reviewInfo) override;
  void Script(StoreReviewScript script) { script_ = script; }
  [[nodiscard]] int PromptsShown() const { return shown_; }
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  StoreReviewScript script_;
  int nextInfo_ = 1;
  int shown_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
