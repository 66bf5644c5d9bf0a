// Decides when to ask the store's review prompt to open, then requests and launches the review flow.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

/// Static, main thread only. Every ShowRateUs counts one try in the plain preference store.
/// After a successful server handshake, while "rateUsEnabled" holds: the first request comes on
/// the try count's "rateUsInitialThreshold"-th multiple (the count then starts again from 0), and
/// every later one on the "rateUsInterval"-th; a remote value of 0 never matches, 1 and -1
/// match every try. A request also needs a ping that answers. The review information is then
/// requested and, once it arrived, the review flow launched, each as a keyed routine: a request
/// while one runs is refused. Whether the prompt appears is the store's decision; nothing is
/// retried.
class QorRateUsController {
 public:
  QorRateUsController() = delete;

  static constexpr std::string_view _rateUsTotalTryCountKey = "rateUsTotalTryCount";
  static constexpr std::string_view _rateUsInGameInitialShownKey = "rateUsInGameInitialShown";
  static constexpr std::string_view _rateUsSuccessfulShownCountKey = "rateUsSuccessfulShownCount";
  static constexpr std::string_view RateUsShownKey = "qorvaneRateUsShown";

  /// Creates the three remote variables, once per run (also run by ShowRateUs when needed).
  static void Initialize();
  /// Counts one try and maybe starts a review request. Never fails.
  static void ShowRateUs();

  /// Review requests started on this install.
  [[nodiscard]] static std::int32_t RateUsSuccessfulShownCount();
  [[nodiscard]] static std::int32_t RateUsTotalTryCount();
  [[nodiscard]] static bool RateUsInitialShown();

  /// Null before Initialize.
  [[nodiscard]] static const RemoteInt* RateUsInterval() { return rateUsInterval_.get(); }
  [[nodiscard]] static const RemoteBool* RateUsEnabled() { return rateUsEnabled_.get(); }
  [[nodiscard]] static const RemoteInt* RateUsInitialThreshold() { return rateUsInitialThreshold_.get(); }
  /// The review information of the last successful request, until the flow is launched.
  [[nodiscard]] static std::optional<int> PlayReviewInfo() { return _playReviewInfo; }

  /// True when `n` counts as a multiple of `divisor` (signed 32-bit remainder; 0 never matches).
  [[nodiscard]] static bool IsMultiple(std::int32_t n, std::int32_t divisor);

  /// "QorRateUsController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
  /// Drops the variables and the review information (a new run in the same process).
  static void ResetStatics();

 private:
  static void InitiateReview();
  static engine::Routine RequestReviewInfo();
  static engine::Routine LaunchReviewFlow();

  static inline std::unique_ptr<RemoteInt> rateUsInterval_;
  static inline std::unique_ptr<RemoteBool> rateUsEnabled_;
  static inline std::unique_ptr<RemoteInt> rateUsInitialThreshold_;
  static inline std::optional<int> _playReviewInfo;

  ENGINE_STATIC_RESET(QorRateUsController, ResetStatics);
};

}  // namespace airport
