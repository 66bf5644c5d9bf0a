// Simulated analytics SDKs: recording, a scripted dependency check, scripted failures.
#include "engine/sdk/AnalyticsSdks.h"

#include <stdexcept>

namespace engine {

// Simulates three analytics services and a crash reporter by writing their calls to the shared log
// and acting out the current script. Asynchronous calls return a task at once and end it from a
// scheduler callback, so a result arrives only when the scheduler advances. Such a callback
// remembers the generation it was started in and does nothing if a reset has raised the number
// since. The callbacks hold a plain this pointer, so a simulator must outlive the work it has
// scheduled.
std::shared_ptr<SdkTask> SimulatedAnalyticsBackend::CheckAndFixDependenciesAsync() {
  log_.Record("analytics", "checkAndFixDependenciesAsync");
  auto task = std::make_shared<SdkTask>();
  // The delay is fixed here, but the status is read when the callback runs, so a script set in
  // between still decides the answer.
  scheduler_.After(script_.checkSeconds, [this, task, gen = generation_] {
    // After a reset the task is left pending: a check begun in generation 0 no longer matches
    // generation 1.
    if (gen != generation_) return;
    log_.Record("analytics", "onDependencies", {SdkArg(static_cast<int>(script_.dependencies))});
    task->Complete(static_cast<int>(script_.dependencies));
  });
  return task;
}

void SimulatedAnalyticsBackend::LogEvent(const std::string& name) { log_.Record("analytics", "logEvent", {name}); }

void SimulatedAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::vector<std::string> args{name};
  for (const AnalyticsParameter& p : parameters) {
    // Text is taken as it is and numbers go through SdkArg, so a parameter x holding the double
    // 0.5 is logged as x=0.5.
    std::string v = std::visit(
        [](const auto& x) -> std::string {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) {
            return x;
          } else {
            return SdkArg(x);
          }
        },
        p.value);
    args.push_back(p.name + "=" + v);
  }
  log_.Record("analytics", "logEvent", std::move(args));
}

// Leaves the same record as the list form given one integer parameter, such as level=3.
void SimulatedAnalyticsBackend::LogEvent(const std::string& name, const std::string& parameterName,
                                         std::int64_t value) {
  log_.Record("analytics", "logEvent", {name, parameterName + "=" + SdkArg(value)});
}

void SimulatedAnalyticsBackend::Reset() {
  ++generation_;
  script_ = {};
}

void SimulatedCrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  log_.Record("crash", "reportUncaughtExceptionsAsFatal", {SdkArg(fatal)});
}
void SimulatedCrashReporter::SetUserId(const std::string& id) { log_.Record("crash", "setUserId", {id}); }
void SimulatedCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
  log_.Record("crash", "setCustomKey", {key, value});
}
void SimulatedCrashReporter::LogException(const std::string& exception) {
  log_.Record("crash", "logException", {exception});
}
void SimulatedCrashReporter::Log(const std::string& line) { log_.Record("crash", "log", {line}); }

std::shared_ptr<SdkTask> SimulatedEngineAnalytics::InitializeAsync(const std::string& environment) {
  log_.Record("engineAnalytics", "initializeAsync", {environment});
  // Thrown after the call is recorded but before the state changes, so the log shows the attempt
  // and State() keeps its earlier value.
  if (script_.initializeThrows) throw std::runtime_error(*script_.initializeThrows);
  auto task = std::make_shared<SdkTask>();
  state_ = ServicesState::Initializing;
  scheduler_.After(script_.initializeSeconds, [this, task, gen = generation_] {
    if (gen != generation_) return;
    if (script_.initializeFails) {
      // The state is set before the task ends, so code that reacts to the task already reads the
      // final state.
      state_ = ServicesState::Uninitialized;
      log_.Record("engineAnalytics", "onInitializeFailed", {*script_.initializeFails});
      task->Fail(1, *script_.initializeFails);
      return;
    }
    state_ = ServicesState::Initialized;
    log_.Record("engineAnalytics", "onInitialized");
    task->Complete(0);
  });
  return task;
}

void SimulatedEngineAnalytics::RecordEvent(const std::string& name, const SdkStringMap& parameters) {
  log_.Record("engineAnalytics", "recordEvent", {name, SdkArg(parameters)});
  // The record above is made first, so an event whose call throws still appears in the log.
  if (script_.recordThrows) throw std::runtime_error(*script_.recordThrows);
}

// Also drops a running initialisation: its callback finds a newer generation and cannot move the
// state to Initialized later.
void SimulatedEngineAnalytics::Reset() {
  ++generation_;
  script_ = {};
  state_ = ServicesState::Uninitialized;
}

void SimulatedGameAnalytics::Initialize(const std::string& appKey, const SdkStringMap& config) {
  log_.Record("gameAnalytics", "initialize", {appKey, SdkArg(config)});
}
void SimulatedGameAnalytics::SetUserId(const std::string& id) { log_.Record("gameAnalytics", "setUserId", {id}); }
void SimulatedGameAnalytics::SetUserCardValue(const std::string& key, const std::string& value) {
  log_.Record("gameAnalytics", "userCardSet", {key, value});
}
void SimulatedGameAnalytics::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                                    int amount, int price, const std::string& currency) {
  // Amount comes before price in the record, so 3 items at 50 are logged as 3, then 50.
  log_.Record("gameAnalytics", "virtualCurrencyPayment",
              {purchaseId, purchaseType, SdkArg(amount), SdkArg(price), currency});
}

}  // namespace engine
