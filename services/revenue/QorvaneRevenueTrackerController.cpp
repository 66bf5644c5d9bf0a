// Revenue cache, flushes and the trackers' start.
#include "services/revenue/QorvaneRevenueTrackerController.h"

#include <sstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "services/ads/QorAd.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/gm/QorGm.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

// Gathers impression revenue in memory and hands it in batches to ten trackers that each keep
// their own stored sum. OnEnable subscribes to impressions, Start builds the trackers and
// registers the work that waits for the handshake, and that work checks old sums before it starts
// the timed flush loop. Timer and focus loss both end in Flush, which empties the shared cache.
const QorLog& QorvaneRevenueTrackerController::Log() {
  static const QorLog log{"QorvaneRevenueTrackerController", DebugLevels::Debug};
  return log;
}

// Copies the level settings only. The copy starts without trackers, cache or subscription and gets
// its own through OnEnable and Start.
QorvaneRevenueTrackerController::QorvaneRevenueTrackerController(const QorvaneRevenueTrackerController& other)
    : engine::Component(other),
      _revenueFlushIntervalInSeconds(other._revenueFlushIntervalInSeconds),
      _sendAppsflyer(other._sendAppsflyer),
      _sendFacebook(other._sendFacebook),
      _sendFirebase(other._sendFirebase) {}

void QorvaneRevenueTrackerController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_revenueFlushIntervalInSeconds", _revenueFlushIntervalInSeconds);
  engine::Field(v, "_sendAppsflyer", _sendAppsflyer);
  engine::Field(v, "_sendFacebook", _sendFacebook);
  engine::Field(v, "_sendFirebase", _sendFirebase);
}

void QorvaneRevenueTrackerController::Awake() {
  AnalyticsRun::Join();
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void QorvaneRevenueTrackerController::OnEnable() {
  impression_ = QorAd::ImpressionTracked.Add(*this, [this](const QorImpressionData& d) { OnImpressionTracked(d); });
}

void QorvaneRevenueTrackerController::OnDisable() { impression_.Disconnect(); }

void QorvaneRevenueTrackerController::Start() {
  // The suffix is the threshold in cents, so 0.03 gives "_03" and 1.5 gives "_150". It is part of
  // the preference keys: changing one abandons the stored sum and sent flag.
  _revenueTrackers = {
      {0.03f, "_03", true}, {0.05f, "_05", true}, {0.1f, "_10", true},  {0.2f, "_20", true},  {0.3f, "_30", true},
      {0.5f, "_50", true},  {1.0f, "_100", true}, {1.5f, "_150", true}, {2.0f, "_200", true}, {3.0f, "_300", true},
  };
  // An impression may have filled the cache between OnEnable and Start, so an existing one is
  // kept.
  if (!_trackedRevenues) _trackedRevenues.emplace();
  std::ostringstream thread;
  thread << std::this_thread::get_id();
  Log().Debug("Initializing QorGMRevenueTracker.\nThread ID: " + thread.str());
  Log().Debug(std::to_string(_revenueTrackers.size()) + " tracker found.");
  QorvaneRevenueTracker::SendAppsflyer = _sendAppsflyer;
  QorvaneRevenueTracker::SendFacebook = _sendFacebook;
  QorvaneRevenueTracker::SendFirebase = _sendFirebase;

  // The callback may run after this component is gone, so it holds a handle and not `this`.
  engine::Handle<QorvaneRevenueTrackerController> self(this);
  QorGm::DoAfterInitialized([self] {
    QorvaneRevenueTrackerController* controller = self.Get();
    if (controller == nullptr) return;
    for (QorvaneRevenueTracker& tracker : controller->_revenueTrackers) tracker.TrySendRevenue(tracker.RevenueAmount());
    if (!controller->GetGameObject().ActiveInHierarchy()) return;
    // A negative interval counts as 0.
    const double seconds =
        controller->_revenueFlushIntervalInSeconds > 0 ? controller->_revenueFlushIntervalInSeconds : 0;
    controller->StartCoroutine(FlushRoutine(self, seconds).WithKind("QorvaneRevenueTrackerController.FlushRoutine"));
  });
}

engine::Routine QorvaneRevenueTrackerController::FlushRoutine(engine::Handle<QorvaneRevenueTrackerController> self,
                                                              double seconds) {
  // The engine ends a component's routines when its object becomes inactive.
  while (self) {
    // Waiting comes first, so the first timed flush is one full interval after the loop starts.
    co_yield engine::WaitForSeconds(seconds);
    if (QorvaneRevenueTrackerController* controller = self.Get()) controller->Flush();
  }
}

void QorvaneRevenueTrackerController::OnApplicationFocus(bool focused) {
  if (!focused) Flush();
}

void QorvaneRevenueTrackerController::OnImpressionTracked(const QorImpressionData& data) {
  Log().Debug("Tracked/cached revenue for revenue tracker, the revenue was: " +
              RemoteValueText::FormatDouble(data.Revenue));
  if (!_trackedRevenues) _trackedRevenues.emplace();
  _trackedRevenues->push_back(data.Revenue);
}

void QorvaneRevenueTrackerController::Flush() {
  // Before Start there are no trackers; returning here keeps the cached revenues for a later
  // flush.
  if (!_trackedRevenues || _revenueTrackers.empty()) return;
  Log().Debug("Flushing cached revenues to the related SDKs, sending " + std::to_string(_trackedRevenues->size()) +
              " revenues.");
  for (QorvaneRevenueTracker& tracker : _revenueTrackers) {
    for (double revenue : *_trackedRevenues) {
      // Checking after each addition matters: with a threshold of 0.03 and cached 0.02, 0.02,
      // 0.02, the second brings the sum to 0.04, which sends and leaves 0, and the third leaves
      // 0.02 stored.
      tracker.SetRevenueAmount(tracker.RevenueAmount() + static_cast<float>(revenue));
      tracker.TrySendRevenue(tracker.RevenueAmount());
    }
  }
  // Emptied only after the last tracker, because each one needs the whole list.
  _trackedRevenues->clear();
}

}  // namespace airport
