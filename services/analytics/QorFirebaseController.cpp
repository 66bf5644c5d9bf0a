// Analytics-backend start-up and events.
#include "services/analytics/QorFirebaseController.h"

#include "engine/core/Log.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/analytics/QorCrashlyticsController.h"

namespace airport {

// Brings up the analytics backend and sends it the game's events. Initialize starts an
// asynchronous dependency check and subscribes to the ad layer; OnDependenciesChecked later stores
// the outcome and, on success, starts crash reporting and releases the callbacks waiting in
// DoAfterInitialized. Two separate states matter: _dependencyStatus decides whether impressions
// are sent, while isFirebaseAssigned_ decides whether callbacks may run. Custom events test
// neither and need only a non-null SDK.
std::string_view DependencyStatusName(engine::DependencyStatus status) {
  using S = engine::DependencyStatus;
  switch (status) {
    case S::Available: return "Available";
    case S::UnavailableDisabled: return "UnavailableDisabled";
    case S::UnavailableInvalid: return "UnavailableInvalid";
    case S::UnavailableMissing: return "UnavailableMissing";
    case S::UnavailablePermission: return "UnavailablePermission";
    case S::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case S::UnavailableUpdating: return "UnavailableUpdating";
    case S::UnavailableOther: return "UnavailableOther";
  }
  // Reached when the value matches no enumerator, which can happen because the status is cast from
  // the task's plain result.
  return "UnavailableOther";
}

const QorLog& QorFirebaseController::Log() {
  static const QorLog log{"QorFirebaseController", DebugLevels::Debug};
  return log;
}

void QorFirebaseController::Initialize() {
  if (started_) return;
  engine::AnalyticsBackendSdk* sdk = ConnectorSdks::AnalyticsBackend();
  if (sdk == nullptr) return;
  AnalyticsRun::Join();
  // Set only after the SDK was found, so a call made without one does not use up the start.
  started_ = true;
  Log().Debug("Resolving the analytics backend's dependencies...");
  check_ = sdk->CheckAndFixDependenciesAsync();
  // Without a task no outcome ever arrives: the status stays Available, App() stays null and
  // callbacks given to DoAfterInitialized keep waiting.
  if (check_) {
    // The simulator completes the task in the frame's input phase, on the main thread.
    checkDone_ = check_->Completed.Add([](engine::SdkTask& task) {
      // A failed task's result is not read; it counts as UnavailableOther and takes the same path
      // as a failed check.
      OnDependenciesChecked(task.Failed() ? engine::DependencyStatus::UnavailableOther
                                          : static_cast<engine::DependencyStatus>(task.Result()));
    });
  }
  // These subscriptions do not depend on the check, so ad starts are still reported after it
  // fails. The connections are kept for ResetStatics to cut.
  adLayer_.push_back(QorAdController::AdStarted.Add(engine::World::CurrentOwner(), [](AdFormat f) { OnAdStarted(f); }));
  adLayer_.push_back(QorAd::ImpressionTracked.Add(engine::World::CurrentOwner(),
                                                  [](const QorImpressionData& d) { OnImpressionTracked(d); }));
}

void QorFirebaseController::OnDependenciesChecked(engine::DependencyStatus status) {
  // Stored before the test, so that OnImpressionTracked sees a failure too. On failure crash
  // reporting is not started and Initialized is not raised.
  _dependencyStatus = status;
  if (status != engine::DependencyStatus::Available) {
    engine::Debug::LogError("Could not resolve all analytics backend dependencies: " +
                            std::string(DependencyStatusName(status)));
    return;
  }
  app_ = ConnectorSdks::AnalyticsBackend();
  // Must be set before Initialized is raised: the handlers of DoAfterInitialized test it and would
  // return without running their callback. Crash reporting is started first, so those callbacks
  // run after its start-up.
  isFirebaseAssigned_ = true;
  QorCrashlyticsController::Initialize();
  Log().Debug("Initialized!");
  if (Initialized.HasSubscribers()) Initialized.Raise();
}

void QorFirebaseController::SendCustomEvent(const std::string& eventKey) {
  Log().Debug("Sending analytics backend event: " + eventKey);
  Log().Debug("Analytics backend event handed over: " + eventKey);
  if (engine::AnalyticsBackendSdk* sdk = ConnectorSdks::AnalyticsBackend()) sdk->LogEvent(eventKey);
}

void QorFirebaseController::SendLevelReachedEvent(int levelNo) {
  // The level is part of the event name, so level 12 gives "level_reached_12", a different event
  // from level 11.
  SendCustomEvent("level_reached_" + std::to_string(levelNo));
}

void QorFirebaseController::SendCustomEventWithParameter(const std::string& eventKey, const std::string& paramName,
                                                         int paramValue) {
  Log().Debug("Sending parameter " + paramName + " = " + std::to_string(paramValue) + " with event " + eventKey);
  if (engine::AnalyticsBackendSdk* sdk = ConnectorSdks::AnalyticsBackend())
    sdk->LogEvent(eventKey, paramName, paramValue);
}

// An empty callback is ignored. The waiting handler needs its own connection to remove itself, but
// that exists only once Add has returned; both sides therefore share a connection object that is
// filled in after the lambda has captured it.
void QorFirebaseController::DoAfterInitialized(std::function<void()> callback) {
  if (!callback) return;
  if (isFirebaseAssigned_) {
    callback();
    return;
  }
  // One-shot: the handler takes itself off before running the callback.
  auto connection = std::make_shared<engine::Connection>();
  *connection = Initialized.Add(engine::World::CurrentOwner(), [connection, callback = std::move(callback)] {
    // Initialized is public, so a raise that comes before the backend is assigned leaves the
    // handler in place for the next one.
    if (!isFirebaseAssigned_) return;
    connection->Disconnect();
    callback();
  });
}

// Other formats, banners among them, send nothing from here.
void QorFirebaseController::OnAdStarted(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    Log().Debug("Reported InterstitialShow");
    SendCustomEvent("InterstitialShow");
  } else if (format == AdFormat::RewardedVideo) {
    Log().Debug("Reported RewardedShow");
    SendCustomEvent("RewardedShow");
  }
}

void QorFirebaseController::OnImpressionTracked(const QorImpressionData& data) {
  if (_dependencyStatus != engine::DependencyStatus::Available) {
    Log().Warning("The analytics backend is not safe to use yet: its dependencies are still being set up.");
    return;
  }
  engine::AnalyticsBackendSdk* sdk = ConnectorSdks::AnalyticsBackend();
  // Still needed after the status test, because the status already reads Available before any
  // check has run.
  if (sdk == nullptr) return;
  const std::vector<engine::AnalyticsParameter> parameters{
      {"ad_platform", std::string(AdPlatform)},
      {"ad_source", data.AdNetwork},
      {"ad_unit_name", data.AdUnit},
      {"ad_format", data.AdFormat},
      {"currency", std::string("USD")},
      {"value", data.Revenue},
  };
  // Both events carry the same parameters, so adding up "value" across the two names counts each
  // impression twice.
  sdk->LogEvent("ad_impression", parameters);
  sdk->LogEvent("custom_ad_impression", parameters);
}

void QorFirebaseController::ResetStatics() {
  // Also discards the callbacks still waiting in DoAfterInitialized; they do not carry over into
  // the next run.
  Initialized.Clear();
  app_ = nullptr;
  isFirebaseAssigned_ = false;
  _dependencyStatus = engine::DependencyStatus::Available;
  started_ = false;
  // Cut before the task is released, so a check still running from the old run cannot write its
  // outcome into the new one.
  checkDone_.Disconnect();
  check_.reset();
  for (engine::Connection& c : adLayer_) c.Disconnect();
  adLayer_.clear();
}

}  // namespace airport
