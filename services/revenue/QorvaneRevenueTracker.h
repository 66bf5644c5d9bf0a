// One ad-revenue milestone: a threshold in US dollars, its stored sum and its once-per-install event.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Keeps its sum and sent flag in the plain preference store under keys made with its suffix:
/// "QorGMRevenueTrackerAmount" + suffix (float, USD) and "RevenueSent" + suffix (1 once sent).
/// The event "revenue_reached" + suffix goes to the attribution, social-network and
/// analytics-backend connectors, each switched by its static. Main thread only.
class QorvaneRevenueTracker {
 public:
  QorvaneRevenueTracker(float threshold, std::string suffix, bool isDuplicateEventLoggingDisabled);

  static constexpr const char* AmountKeyPrefix = "QorGMRevenueTrackerAmount";
  static constexpr const char* SentKeyPrefix = "RevenueSent";

  /// Destination switches shared by all trackers; true by default.
  static inline bool SendAppsflyer = true;
  static inline bool SendFacebook = true;
  static inline bool SendFirebase = true;

  /// The stored sum since the last send, USD.
  [[nodiscard]] float RevenueAmount() const;
  void SetRevenueAmount(float value) const;

  /// The milestone check: sends the event when the stored sum has reached the threshold and it
  /// has not been sent before (when duplicates are disabled), then subtracts `revenueAmount`
  /// (callers pass RevenueAmount(), leaving 0) and marks it sent.
  void TrySendRevenue(float revenueAmount);

  [[nodiscard]] float Threshold() const { return _revenueThreshold; }
  [[nodiscard]] const std::string& Suffix() const { return _eventSuffix; }
  [[nodiscard]] std::string EventName() const { return _eventPrefix + _eventSuffix; }
  [[nodiscard]] bool IsSent() const { return IsRevenueSent() == 1; }

  /// The switches back to true (a new run in the same process).
  static void ResetStatics();

 private:
  [[nodiscard]] std::int32_t IsRevenueSent() const;
  void SetIsRevenueSent(std::int32_t value) const;

  bool _isSendingInProgress = false;
  float _revenueThreshold = 0.1f;
  std::string _eventSuffix = "_10";
  std::string _eventPrefix = "revenue_reached";
  bool _isDuplicateEventLoggingDisabled = false;
  QorLog _log{"QorvaneRevenueTrackerController", DebugLevels::Debug};

  ENGINE_STATIC_RESET(QorvaneRevenueTracker, ResetStatics);
};

}  // namespace airport
