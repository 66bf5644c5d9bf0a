// The milestone check of one revenue threshold.
#include "services/revenue/QorvaneRevenueTracker.h"

#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/GmPreferences.h"
#include "services/social/QorFacebookController.h"

namespace airport {

// Keeps one milestone's running sum and sent flag in the preference store, so both outlast the
// process, while the in-progress flag lives only in memory. A caller first adds revenue through
// SetRevenueAmount, then calls TrySendRevenue, which reads the stored values back and decides.
// When it sends, the event goes to each destination that is switched on, and only then are the sum
// reduced and the flag stored.
QorvaneRevenueTracker::QorvaneRevenueTracker(float threshold, std::string suffix, bool isDuplicateEventLoggingDisabled)
    : _revenueThreshold(threshold),
      _eventSuffix(std::move(suffix)),
      _isDuplicateEventLoggingDisabled(isDuplicateEventLoggingDisabled) {}

float QorvaneRevenueTracker::RevenueAmount() const {
  return GmPreferences::GetFloat(AmountKeyPrefix + _eventSuffix, 0);
}

void QorvaneRevenueTracker::SetRevenueAmount(float value) const {
  (void)GmPreferences::SetFloat(AmountKeyPrefix + _eventSuffix, value);
}

std::int32_t QorvaneRevenueTracker::IsRevenueSent() const {
  return GmPreferences::GetInt(SentKeyPrefix + _eventSuffix, 0);
}

void QorvaneRevenueTracker::SetIsRevenueSent(std::int32_t value) const {
  (void)GmPreferences::SetInt(SentKeyPrefix + _eventSuffix, value);
}

void QorvaneRevenueTracker::TrySendRevenue(float revenueAmount) {
  _log.Debug("TrySendRevenue - 0");
  // Once sent, the sum is no longer reduced here, so it just grows with whatever callers still
  // add.
  if (IsRevenueSent() == 1 && _isDuplicateEventLoggingDisabled) return;
  if (RevenueAmount() < _revenueThreshold || _isSendingInProgress) return;
  _log.Debug("TrySendRevenue - 1");
  // Makes a nested call on this tracker during the sends below return early.
  _isSendingInProgress = true;
  const std::string eventName = EventName();
  _log.Debug("Sending revenue event: " + eventName);
  if (SendAppsflyer) {
    if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
      attribution->Report(eventName);
  }
  _log.Debug("Revenue event: the social network is next.");
  if (SendFacebook) {
    _log.Debug("Sending revenue event to the social network: " + eventName);
    QorFacebookController::SendCustomEvent(eventName);
  }
  if (SendFirebase) QorFirebaseController::SendCustomEvent(eventName);
  // Reads the sum again: 0.12 stored and 0.12 passed leaves 0.
  SetRevenueAmount(RevenueAmount() - revenueAmount);
  if (_isDuplicateEventLoggingDisabled) SetIsRevenueSent(1);
  _isSendingInProgress = false;
}

void QorvaneRevenueTracker::ResetStatics() {
  SendAppsflyer = true;
  SendFacebook = true;
  SendFirebase = true;
}

}  // namespace airport
