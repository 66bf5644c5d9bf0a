// The attribution connector: starts the attribution SDK, sends its in-app events, cleans and keeps conversion data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/sdk/AttributionSdk.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/ads/AdResults.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorImpressionData.h"
#include "services/gm/QorGmIDFAController.h"

namespace airport {

/// A scene singleton kept across scene loads. When it starts it wires the ad layer's signals to
/// in-app events, starts the SDK with this install's customer id and the developer key
/// (AttributionSettingsSystem, else the environment; never logged), and hands the first-session
/// event to the start-up gate. Conversion data of the install's first launch is cleaned (19
/// attribution-only keys removed, the SDK's id added) and stored once in the install
/// configuration; every delivery sets the attribution status and asks the server's attribute
/// report to send the stored data until it has been accepted. Main thread only.
class QorGMAppsFlyerController final : public SingletonBehaviour<QorGMAppsFlyerController> {
  ENGINE_COMPONENT(QorGMAppsFlyerController, "Qorvane.Attribution.QorGMAppsFlyerController")

 public:
  QorGMAppsFlyerController();
  QorGMAppsFlyerController(const QorGMAppsFlyerController& other);

  /// The SDK's code for the ads mediation SDK in use.
  static constexpr int MediationNetworkCode = 1;

  /// (has attribution status) Raised at each delivery of conversion data.
  engine::Event<bool> DeeplinkCheckCompleted;

  /// Sends the in-app event with its values (none when missing).
  void Report(const std::string& eventName, const std::optional<engine::SdkStringMap>& eventValues = std::nullopt);
  /// Report("level_reached_" + the level in decimal) without values.
  void SendLevelReachedEvent(int levelReached);

  [[nodiscard]] bool IsDeeplinkCheckCompleted() const { return _isDeeplinkCheckCompleted; }
  /// The status differs from "Organic"; an absent or empty status counts as a deep-link session.
  [[nodiscard]] bool IsDeeplinkSession() const { return !_afStatus || *_afStatus != "Organic"; }
  /// The status of the last conversion data; none before one arrived.
  [[nodiscard]] const std::optional<std::string>& AfStatus() const { return _afStatus; }
  /// The conversion-data keys removed before storing, in order.
  [[nodiscard]] const std::vector<std::string>& ExcludedFieldList() const { return _excludedFieldList; }

  /// The bound instance when one exists in the loaded scenes; null, without a message, when none.
  [[nodiscard]] static QorGMAppsFlyerController* InstanceIfAny();

  void Start() override;

  // The SDK's conversion callbacks.
  virtual void onConversionDataSuccess(const std::string& conversionData);
  virtual void onConversionDataFail(const std::string& error);
  virtual void onAppOpenAttribution(const std::string& attributionData);
  virtual void onAppOpenAttributionFailure(const std::string& error);

  /// "QorGMAppsFlyerController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();

 protected:
  void OnAwake() override {}

 private:
  void SetIsDeeplinkCheckCompleted(bool value);
  void SetAttribution(const std::string& status);
  void OnImpressionTracked(const QorImpressionData& data);
  void OnInterstitialStartAttempted();
  void OnRewardedStartAttempted();
  void OnAdStarted(AdFormat format);
  void OnRewardedVideoFinished(const std::string& source, AdUserResult result);
  void OnAdRequestResult(AdFormat format, AdNetworkResult result);
  void OnAdFinished(AdFormat format, AdUserResult result);
  void OnAuthorizationStatusChanged(IDFAAuthorizationStatus status);
  [[nodiscard]] std::string DevToken() const;

  std::vector<std::string> _excludedFieldList;
  bool _isDeeplinkCheckCompleted = false;
  std::optional<std::string> _afStatus;
  static inline bool _isAuthorizationInitiatedAtStart = false;
  static inline std::int32_t _authorizationCount = 0;
  static inline bool _isInitialAuthorization = false;

  std::vector<engine::ScopedConnection> subscriptions_;
  engine::Connection deepLink_;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() {
    _isAuthorizationInitiatedAtStart = false;
    _authorizationCount = 0;
    _isInitialAuthorization = false;
  }

  ENGINE_STATIC_RESET(QorGMAppsFlyerController, ResetStatics);
};

/// "NotNecessary", "NotDetermined", "Restricted", "Denied", "Authorized".
[[nodiscard]] std::string_view IDFAAuthorizationStatusName(IDFAAuthorizationStatus status);

}  // namespace airport
