// The reporting facade of the game-management client: sessions and ad views, and the player's attribute reports.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonValue.h"
#include "engine/routine/Routine.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/reports/QorGmSessionReporting.h"
#include "services/reports/SessionData.h"

namespace airport {

/// Made by the game-management client when it is constructed (QorGm::Reporting); it owns the
/// session reporter. The ads layer hands it full-screen ad starts and ends, views and impressions.
///
/// Attribute reports, each one form post (100-continue off, 10 s time-out) from a scheduler
/// routine under its generated key (a second request of a kind while one runs is refused):
/// - attribution conversion data, once (`IsAttributionUpdated`); accepted on status 200 with
///   "ServerReturnCode" 0; retried every 10 s of real time;
/// - push token, once (`IsPushTokenSent`), after the handshake; accepted like the attribution;
///   retried every 10 s;
/// - A/B test membership, on every request; the callback gets whether the status was 200;
///   never retried;
/// - advertiser id, when one is received in the install's first session or tracking becomes
///   authorized; never the all-zero id; accepted on status 200; retried every 10 s.
/// Retries are untracked and repeat without limit. Main thread only; nothing throws.
class QorGmReporting : public std::enable_shared_from_this<QorGmReporting> {
 public:
  static constexpr int _retryInterval = 10;

  /// Makes the session reporter and subscribes to the advertising-id event and, while tracking is
  /// undetermined, to the tracking-authorization event.
  [[nodiscard]] static std::shared_ptr<QorGmReporting> Create();
  QorGmReporting(const QorGmReporting&) = delete;
  QorGmReporting& operator=(const QorGmReporting&) = delete;

  // ---- sessions (the session reporter's calls) ----
  /// A full-screen ad (interstitial or rewarded video) opened: play time stops and is reported.
  void AdStarted();
  /// The ad ended: play time runs again.
  void AdFinished();
  /// One view of a format: per interstitial shown, per rewarded video, per banner impression.
  void SaveAdWatched(AdFormat adFormat);
  /// One impression with its ad unit and network (`c` 1, `r` revenue in US dollars times 10000).
  void SaveAdWatched(const ImpressionData& impressionData);
  /// Adds revenue (US dollars times 10000) to the estimate of a format; legacy mode only.
  void UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat);
  [[nodiscard]] QorGmSessionReporting& SessionReporting() { return *_qorGmSessionReporting; }

  // ---- attributes ----
  /// Sends QorGmConfig's conversion data once.
  void UpdatePlayerAttribution();
  /// Sends a push token once, after the handshake. `pushServiceId` is only carried to the retry.
  void UpdatePushToken(std::string pushToken, std::optional<std::string> pushServiceId = std::nullopt);
  /// Sends the test membership (0 and 0 clear it); `callback` (optional) gets whether the reply's
  /// status was 200. Before the handshake nothing is sent and the callback is not called.
  void UpdateAbTestAttributes(int abTestId, int abTestGroup, std::function<void(bool success)> callback = {});

  /// The reply object of the last attribution report; none when it could not be read.
  [[nodiscard]] static const std::optional<engine::JsonValue>& AppsFlyerAttributionParameters() {
    return _appsFlyerAttributionParameters;
  }
  [[nodiscard]] const QorLog& Log() const { return Log_; }
  /// Forgets the stored attribution reply (a new run in the same process).
  static void ResetStatics() { _appsFlyerAttributionParameters.reset(); }

 private:
  QorGmReporting() = default;
  void Construct();
  void OnAdvertisingIdReceived();
  void OnAuthorizationStatusChanged(IDFAAuthorizationStatus status);
  void UpdatePlayerAdvertisingId(bool skipAdvertisingIdUpdated);

  static engine::Routine UpdatePlayerAttributionCoroutine(std::weak_ptr<QorGmReporting> weak);
  static engine::Routine UpdatePushTokenRoutine(std::weak_ptr<QorGmReporting> weak, std::string pushToken,
                                                std::optional<std::string> pushServiceId);
  static engine::Routine UpdateAbTestAttributesCoroutine(std::weak_ptr<QorGmReporting> weak, int abTestId,
                                                         int abTestGroup, std::function<void(bool)> callback);
  static engine::Routine ReportAdvertisingIdCoroutine(std::weak_ptr<QorGmReporting> weak,
                                                      bool skipAdvertisingIdUpdated);

  static inline std::optional<engine::JsonValue> _appsFlyerAttributionParameters;
  std::shared_ptr<QorGmSessionReporting> _qorGmSessionReporting;
  QorLog Log_{"QorGm", DebugLevels::Debug};
  engine::ScopedConnection advertisingIdHandler_;
  engine::ScopedConnection authorizationHandler_;

  ENGINE_STATIC_RESET(QorGmReporting, ResetStatics);
};

}  // namespace airport
