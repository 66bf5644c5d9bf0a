// Review-prompt pacing and the two store steps.
#include "services/review/QorRateUsController.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/sdk/SdkTask.h"
#include "engine/sdk/StoreReviewSdk.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"

namespace airport {
namespace {

// Paces review prompts by counting tries in the preference store and testing the count against
// remote values. ShowRateUs does the counting and the tests, then a ping decides whether
// InitiateReview runs. That starts the request routine, whose end callback starts the launch
// routine if review information arrived. The two routines share `_playReviewInfo`: the request
// fills it and the launch uses it up.
constexpr std::string_view kRequestKind = "QorRateUsController.RequestReviewInfo";
constexpr std::string_view kLaunchKind = "QorRateUsController.LaunchReviewFlow";

// A code outside the four known ones comes back as its decimal number.
std::string ReviewErrorName(int code) {
  switch (static_cast<engine::ReviewErrorCode>(code)) {
    case engine::ReviewErrorCode::NoError: return "NoError";
    case engine::ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case engine::ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case engine::ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return std::to_string(code);
}

}  // namespace

const QorLog& QorRateUsController::Log() {
  static const QorLog log{"QorRateUsController", DebugLevels::Debug};
  return log;
}

void QorRateUsController::Initialize() {
  // This pointer stands for all three variables: they are created together here and dropped
  // together in ResetStatics.
  if (rateUsInterval_) return;
  AnalyticsRun::Join();
  rateUsInterval_ = std::make_unique<RemoteInt>("rateUsInterval", 3);
  rateUsEnabled_ = std::make_unique<RemoteBool>("rateUsEnabled", true);
  rateUsInitialThreshold_ = std::make_unique<RemoteInt>("rateUsInitialThreshold", 2);
}

std::int32_t QorRateUsController::RateUsSuccessfulShownCount() {
  return GmPreferences::GetInt(_rateUsSuccessfulShownCountKey, 0);
}
std::int32_t QorRateUsController::RateUsTotalTryCount() { return GmPreferences::GetInt(_rateUsTotalTryCountKey, 0); }
bool QorRateUsController::RateUsInitialShown() { return GmPreferences::GetInt(_rateUsInGameInitialShownKey, 0) == 1; }

bool QorRateUsController::IsMultiple(std::int32_t n, std::int32_t divisor) {
  // A remainder by 0 is undefined in C++, so it is ruled out first.
  if (divisor == 0) return false;
  // -1 divides everything; testing it first also keeps INT_MIN % -1 from overflowing.
  if (divisor == -1) return true;
  return n % divisor == 0;
}

// Counts the try before any test, so tries made before the handshake or while prompts are disabled
// still move the count. At the largest 32-bit value it wraps to the smallest by hand, since signed
// overflow is undefined.
void QorRateUsController::ShowRateUs() {
  Initialize();
  (void)GmPreferences::SetInt(_rateUsTotalTryCountKey, RateUsTotalTryCount() == std::numeric_limits<std::int32_t>::max()
                                                           ? std::numeric_limits<std::int32_t>::min()
                                                           : RateUsTotalTryCount() + 1);
  if (!QorGm::IsInitialized() || !rateUsEnabled_->Value()) return;
  // With a threshold of 2 and an interval of 3, try 1 is refused and try 2 passes and sets the
  // count to 0; after that the third, sixth and ninth tries pass.
  const std::int32_t n = RateUsTotalTryCount();
  if (RateUsInitialShown()) {
    if (!IsMultiple(n, rateUsInterval_->Value())) return;
  } else {
    if (!IsMultiple(n, rateUsInitialThreshold_->Value())) return;
    (void)GmPreferences::SetInt(_rateUsTotalTryCountKey, 0);
    (void)GmPreferences::SetInt(_rateUsInGameInitialShownKey, 1);
  }
  // The count and the initial flag are already stored by now, so a failed ping still uses up this
  // turn and the next chance comes with a later multiple.
  InternetConnectionController::PingGoogle([](bool success) {
    if (success) {
      InitiateReview();
    } else {
      Log().Warning("Ping not successful");
    }
  });
}

// Both values are written before the store is asked, so they record started requests and not
// prompts that were seen.
void QorRateUsController::InitiateReview() {
  (void)GmPreferences::SetInt(RateUsShownKey, 1);
  (void)GmPreferences::SetInt(_rateUsSuccessfulShownCountKey, RateUsSuccessfulShownCount() + 1);
  Log().Debug("Initiate Rate Us Android");
  CoroutineController::StartCoroutine(RequestReviewInfo().WithKind(kRequestKind), false, [](bool stopped) {
    Log().Debug(_playReviewInfo ? "The review information is present." : "The review information is absent.");
    // Launching waits for the request routine's end, and a stopped routine launches nothing even
    // if information is present.
    if (!stopped && _playReviewInfo) CoroutineController::StartCoroutine(LaunchReviewFlow().WithKind(kLaunchKind));
  });
}

engine::Routine QorRateUsController::RequestReviewInfo() {
  Log().Debug("Start", "RequestReviewInfo");
  engine::StoreReviewSdk* store = ConnectorSdks::StoreReview();
  if (store == nullptr) {
    Log().Warning("Error", "RequestReviewInfo");
    co_return;
  }
  // The shared pointer keeps the task alive across the wait, so its outcome can be read
  // afterwards.
  std::shared_ptr<engine::SdkTask> request = store->RequestReviewFlow();
  store = nullptr;  // not kept across the wait
  co_yield std::shared_ptr<engine::Awaitable>(request);
  if (request->Failed()) {
    Log().Warning("Request Review Info Error: " + ReviewErrorName(request->ErrorCode()), "RequestReviewInfo");
    co_yield engine::NextFrame();
    Log().Warning("Error", "RequestReviewInfo");
    co_return;
  }
  if (request->IsDone()) {
    _playReviewInfo = request->Result();
    Log().Debug("Finished", "RequestReviewInfo");
    co_return;
  }
  // Reached when the wait ended with the task neither failed nor done; no information is stored
  // then.
  Log().Warning("Error", "RequestReviewInfo");
}

engine::Routine QorRateUsController::LaunchReviewFlow() {
  Log().Debug("Start", "LaunchReviewFlow");
  if (!_playReviewInfo) {
    Log().Warning("The review information is missing: the review flow can't be launched.", "LaunchReviewFlow");
    co_return;
  }
  engine::StoreReviewSdk* store = ConnectorSdks::StoreReview();
  if (store == nullptr) co_return;
  std::shared_ptr<engine::SdkTask> launch = store->LaunchReviewFlow(*_playReviewInfo);
  store = nullptr;
  co_yield std::shared_ptr<engine::Awaitable>(launch);
  // The information serves one launch, so it is dropped whether the launch worked or failed.
  // Another launch needs a new request.
  _playReviewInfo.reset();
  if (launch->Failed())
    Log().Warning("Launch Review Flow Error: " + ReviewErrorName(launch->ErrorCode()), "LaunchReviewFlow");
  Log().Debug("Finished", "LaunchReviewFlow");
}

// Clearing the pointers lets Initialize create the variables again. The stored counts and flags
// are not touched.
void QorRateUsController::ResetStatics() {
  rateUsInterval_.reset();
  rateUsEnabled_.reset();
  rateUsInitialThreshold_.reset();
  _playReviewInfo.reset();
}

}  // namespace airport
