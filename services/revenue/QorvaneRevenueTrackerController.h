// Owns the ten revenue milestones: caches impression revenue and adds it to their sums at each flush.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/log/QorLog.h"
#include "services/ads/QorImpressionData.h"
#include "services/revenue/QorvaneRevenueTracker.h"

namespace airport {

/// A scene component kept across scene loads, for the whole run. While enabled it caches the
/// revenue of every ad impression in memory. A flush (every `_revenueFlushIntervalInSeconds` of
/// scaled game time from the first successful handshake on, while its object is active, and
/// whenever the application loses focus) adds each cached revenue, as a float, to every
/// tracker's stored sum in turn and runs its milestone check; then the cache is emptied. After
/// the first successful handshake every tracker is checked once, so a sum stored by an earlier
/// run that reached its threshold is sent then. Revenue cached when the game is killed without
/// losing focus is lost. Main thread only.
class QorvaneRevenueTrackerController final : public engine::Component {
  ENGINE_COMPONENT(QorvaneRevenueTrackerController, "Qorvane.Revenue.QorvaneRevenueTrackerController")

 public:
  QorvaneRevenueTrackerController() = default;
  QorvaneRevenueTrackerController(const QorvaneRevenueTrackerController& other);

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;

  /// Adds the cached revenues to the trackers and checks them; nothing before the trackers exist.
  void Flush();

  [[nodiscard]] const std::vector<QorvaneRevenueTracker>& Trackers() const { return _revenueTrackers; }
  /// Revenues cached since the last flush, in arrival order; none before the component started.
  [[nodiscard]] const std::optional<std::vector<double>>& TrackedRevenues() const { return _trackedRevenues; }

  // ---- level content ----
  /// Seconds of scaled game time between flushes; 0 flushes every frame.
  std::int32_t _revenueFlushIntervalInSeconds = 60;
  bool _sendAppsflyer = true;
  bool _sendFacebook = true;
  bool _sendFirebase = true;

  /// "QorvaneRevenueTrackerController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();

 private:
  static engine::Routine FlushRoutine(engine::Handle<QorvaneRevenueTrackerController> self, double seconds);
  void OnImpressionTracked(const QorImpressionData& data);

  std::vector<QorvaneRevenueTracker> _revenueTrackers;
  std::optional<std::vector<double>> _trackedRevenues;
  engine::Connection impression_;
};

}  // namespace airport
