// Session and impression reporting: play time, ad views and impressions, sent in legacy or impression mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/reports/RealTimeStopwatch.h"
#include "services/reports/SessionData.h"

namespace airport {

/// Owned by the reporting facade (QorGm::Reporting). Play time runs on a real-time stopwatch from
/// the start-up gate on; it stops and is reported at pause, focus loss and when a full-screen ad
/// opens, and restarts at resume, focus and the ad's end (pause and focus are ignored during an
/// ad). A report first adds its time to the stored total "gmSessionDuration", so time is never
/// lost while no report can leave; nothing leaves before a successful handshake.
///
/// The server's `legacyMarketingEnabled` (read at each report) picks the mode:
/// - legacy: "/updateSession" with the stored total, the view counts and the revenue estimates,
///   sent without waiting for the reply;
/// - impression (the default): the total and the session's impressions become a queued record
///   ("gmSentImpressionData"); the whole queue is posted to "/updateSessionData" until a 200 reply,
///   retried every 10 s of real time; accepted keys are then confirmed to
///   "/updateSessionDataSuccess" ("gmUpdatedSessionDataKeys", retried the same way). An interval
///   routine reports every 30 s of scaled game time after the first handshake; it pauses while a
///   report is pending or after a failed one.
///
/// Main thread only; nothing throws to callers.
class QorGmSessionReporting : public std::enable_shared_from_this<QorGmSessionReporting> {
 public:
  static constexpr int _sendSessionDataInterval = 30;
  static constexpr int _retryInterval = 10;
  static constexpr std::string_view _retrySessionDataKey = "RetrySessionData";
  static constexpr std::string_view _retrySessionSuccessDataKey = "RetrySessionSuccess";
  static constexpr std::string_view DurationKey = "gmSessionDuration";
  static constexpr std::string_view RawImpressionDataKey = "gmRawImpressionData";
  static constexpr std::string_view SentSessionDataKey = "gmSentImpressionData";
  static constexpr std::string_view UpdatedSessionDataKeysKey = "gmUpdatedSessionDataKeys";
  static constexpr std::string_view NoImpressions = "{}";

  /// Runs the construction steps: the tracking-prompt events, the start-up gate (pause and focus
  /// events, the stopwatch) and the handshake (the stored queue or keys, the interval routine).
  [[nodiscard]] static std::shared_ptr<QorGmSessionReporting> Create();
  /// Stops the interval routine; the subscriptions end with it.
  ~QorGmSessionReporting();
  QorGmSessionReporting(const QorGmSessionReporting&) = delete;
  QorGmSessionReporting& operator=(const QorGmSessionReporting&) = delete;

  /// A full-screen ad opened: play time stops and is reported.
  void OnAdStarted();
  /// The ad ended: the stopwatch restarts if it is stopped.
  void OnAdFinished();
  /// Counts one view of Banner, Interstitial or RewardedVideo and aggregates it as a bare view
  /// ("NaN", "banner" / "interstitial" / "rewarded_video"); other formats are refused (logged).
  void SaveAdWatched(AdFormat adFormat);
  /// Aggregates one impression under n + "_" + f and rewrites "gmRawImpressionData".
  void SaveAdWatched(const ImpressionData& impressionData);
  /// Legacy mode only: adds `revenue` (US dollars times 10000) to the estimate of the format.
  void UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat);

  /// Adds `duration` seconds to the stored total when `updateDuration`, then reports in the
  /// server's mode once the handshake has succeeded.
  void ReportSession(int duration, bool updateDuration);
  /// Confirms the stored accepted keys (one confirmation at a time).
  void NotifyServerWithKeys();
  /// Stop (`shouldStop`): only a running stopwatch stops and its whole seconds are reported.
  /// Start: only a stopped stopwatch is reset and started.
  void HandleTimerAndReportSession(bool shouldStop);

  // Stored values.
  [[nodiscard]] static std::int32_t Duration();
  static void SetDuration(std::int32_t seconds);
  [[nodiscard]] static std::string RawImpressionData();
  /// The stored queue text (the SentSessionData property).
  [[nodiscard]] static std::string SentSessionDataText();
  [[nodiscard]] static std::string UpdatedSessionDataKeyString();

  // Inspection.
  [[nodiscard]] bool IsAdOnProgress() const { return _isAdOnProgress; }
  [[nodiscard]] bool IsSessionDataUpdateInProgress() const { return _isSessionDataUpdateInProgress; }
  [[nodiscard]] bool IsIntervalRunning() const;
  [[nodiscard]] bool IsStopwatchRunning() const { return _stopwatch.IsRunning(); }
  [[nodiscard]] double StopwatchSeconds() const { return _stopwatch.ElapsedSeconds(); }
  [[nodiscard]] const std::vector<ImpressionData>& Impressions() const { return _impressionDataCollection; }
  [[nodiscard]] std::int32_t RewardedCount() const { return _rewardedCountInCurrentSession; }
  [[nodiscard]] std::int32_t InterstitialCount() const { return _interstitialCountInCurrentSession; }
  [[nodiscard]] std::int32_t BannerCount() const { return _bannerCountInCurrentSession; }
  [[nodiscard]] double EstimatedBannerRevenue() const { return _estimatedBannerRevenue; }
  [[nodiscard]] double EstimatedInterstitialRevenue() const { return _estimatedInterstitialRevenue; }
  [[nodiscard]] double EstimatedRewardedRevenue() const { return _estimatedRewardedRevenue; }
  [[nodiscard]] const QorLog& Log() const { return _log; }

 private:
  QorGmSessionReporting() = default;
  void Construct();
  void OnGateOpened();
  void OnHandshake();
  void OnPause(bool paused);
  void OnFocus(bool hasFocus);
  void StartInterval();
  void StopInterval();
  void SendLegacy();
  void ClearLegacyCounts();
  /// "{}" when there are no impressions, else the container's JSON.
  [[nodiscard]] std::string ImpressionsJson() const;
  /// The record key for now: player id + "_" + Unix seconds (server time when known), later than
  /// any key made before in this run.
  [[nodiscard]] std::string NewRecordKey();

  static engine::Routine SendSessionDataInInterval(std::weak_ptr<QorGmSessionReporting> weak);
  static engine::Routine ReportSessionForImpressionBasedMarketing(std::weak_ptr<QorGmSessionReporting> weak,
                                                                  bool updateDuration);
  static engine::Routine NotifyServerRoutine(std::weak_ptr<QorGmSessionReporting> weak);

  RealTimeStopwatch _stopwatch;
  std::vector<ImpressionData> _impressionDataCollection;
  std::int32_t _rewardedCountInCurrentSession = 0;
  std::int32_t _interstitialCountInCurrentSession = 0;
  std::int32_t _bannerCountInCurrentSession = 0;
  double _estimatedBannerRevenue = 0;
  double _estimatedInterstitialRevenue = 0;
  double _estimatedRewardedRevenue = 0;
  bool _isAdOnProgress = false;
  bool _isSessionDataUpdateInProgress = false;
  std::int64_t lastKeySeconds_ = 0;
  QorLog _log{"QorGmSessionReporting", DebugLevels::Debug};
  engine::ScopedConnection promptHandler_;
  engine::ScopedConnection authorizationHandler_;
  engine::ScopedConnection pauseHandler_;
  engine::ScopedConnection focusHandler_;
};

}  // namespace airport
