// The analytics-backend connector: the dependency check, then crash reporting, and the backend's events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/log/QorLog.h"
#include "services/ads/QorImpressionData.h"

namespace airport {

/// Static, main thread only. The game's controller calls Initialize once, when it is created at
/// start-up. The dependency check runs once per run; its outcome arrives in a later frame. Until
/// it ends the status reads Available, so impressions are sent; after a failed check they are
/// dropped with a warning, while custom events still go to the backend.
class QorFirebaseController {
 public:
  QorFirebaseController() = delete;

  /// The name given as "ad_platform": the ads mediation SDK in use.
  static constexpr const char* AdPlatform = "ironSource";

  /// Raised once, when the dependency check succeeded.
  static inline engine::StaticEvent<> Initialized;

  /// Starts the dependency check, then (without waiting) listens to ad starts and impressions.
  /// A second call in the same run does nothing.
  static void Initialize();
  /// Logs the backend event `eventKey` without parameters (no dependency guard).
  static void SendCustomEvent(const std::string& eventKey);
  /// SendCustomEvent("level_reached_" + the level in decimal).
  static void SendLevelReachedEvent(int levelNo);
  /// Logs `eventKey` with one integer parameter.
  static void SendCustomEventWithParameter(const std::string& eventKey, const std::string& paramName, int paramValue);
  /// Runs `callback` at once when the check has succeeded, else once when it succeeds.
  static void DoAfterInitialized(std::function<void()> callback);

  /// The backend once the check succeeded; null before.
  [[nodiscard]] static engine::AnalyticsBackendSdk* App() { return app_; }
  [[nodiscard]] static bool IsFirebaseAssigned() { return isFirebaseAssigned_; }
  /// Available until the check ends, then its answer.
  [[nodiscard]] static engine::DependencyStatus DependencyStatus() { return _dependencyStatus; }

  /// "QorFirebaseController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
  /// Forgets the check and drops every subscription (a new run in the same process).
  static void ResetStatics();

 private:
  static void OnDependenciesChecked(engine::DependencyStatus status);
  static void OnAdStarted(AdFormat format);
  static void OnImpressionTracked(const QorImpressionData& data);

  static inline engine::AnalyticsBackendSdk* app_ = nullptr;
  static inline bool isFirebaseAssigned_ = false;
  static inline engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::Available;
  static inline bool started_ = false;
  static inline std::shared_ptr<engine::SdkTask> check_;
  static inline engine::Connection checkDone_;
  static inline std::vector<engine::Connection> adLayer_;

  ENGINE_STATIC_RESET(QorFirebaseController, ResetStatics);
};

/// "Available", "UnavailableDisabled", ... the status's name.
[[nodiscard]] std::string_view DependencyStatusName(engine::DependencyStatus status);

}  // namespace airport
