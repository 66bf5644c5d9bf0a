// The analytics backend with its crash reporter, the engine's analytics service and the second game
// analytics SDK, with their simulators (which record; some can be made to fail).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkTask.h"

namespace engine {

// ---- analytics backend and crash reporter ----------------------------------------------------

/// The dependency check's answer; Available is 0.
enum class DependencyStatus {
  // The values travel as plain integers through the task result and the call log, so their order
  // matters: counting up from 0, UnavailableMissing is 3 and UnavailableOther is 7.
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// One named value of an event; the simulator logs it as name=value.
struct AnalyticsParameter {
  std::string name;
  // The alternative held decides the log text: a string is copied unchanged, the two number types
  // are formatted. A double 3.0 and an integer 3 both read as 3 there.
  std::variant<std::string, double, std::int64_t> value;
};

// Callers must wait for the dependency task and convert its integer result back to
// DependencyStatus to learn whether the backend is usable.
class AnalyticsBackendSdk {
 public:
  virtual ~AnalyticsBackendSdk() = default;
  /// The task's Result() is a DependencyStatus.
  [[nodiscard]] virtual std::shared_ptr<SdkTask> CheckAndFixDependenciesAsync() = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // Shorthand for an event with a single integer parameter, which spares the caller building a
  // list.
  virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) = 0;
};

// Exceptions and keys are passed as text, so callers format them before the call.
class CrashReporterSdk {
 public:
  virtual ~CrashReporterSdk() = default;
  virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void LogException(const std::string& exception) = 0;
  virtual void Log(const std::string& line) = 0;
};

// The defaults describe a check that succeeds after 0.2 seconds.
struct AnalyticsBackendScript {
  DependencyStatus dependencies = DependencyStatus::Available;
  double checkSeconds = 0.2;  ///< real time
};

// Completes the check even when the scripted status is one of the unavailable ones: the task then
// ends normally and carries that status as its result, so a caller has to look at the result and
// not just at completion.
class SimulatedAnalyticsBackend final : public AnalyticsBackendSdk {
 public:
  // Keeps references to both arguments, so the log and the scheduler must outlive this object.
  SimulatedAnalyticsBackend(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  [[nodiscard]] std::shared_ptr<SdkTask> CheckAndFixDependenciesAsync() override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) override;
  // Replaces the whole script, so fields left out of the new one return to their defaults. A check
  // already running keeps its delay but reports the new status.
  void Script(AnalyticsBackendScript script) { script_ = script; }
  // Restores the default script and cancels the effect of pending checks; the call log keeps its
  // entries.
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  AnalyticsBackendScript script_;
  // Raised by Reset and compared by pending callbacks, which is how old work is recognised without
  // removing it from the scheduler.
  std::uint64_t generation_ = 0;
};

// Needs no scheduler, script or reset because it answers nothing and keeps no state besides the
// log reference.
class SimulatedCrashReporter final : public CrashReporterSdk {
 public:
  explicit SimulatedCrashReporter(SdkCallLog& log) : log_(log) {}
  void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
  void SetUserId(const std::string& id) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;
  void LogException(const std::string& exception) override;
  void Log(const std::string& line) override;

 private:
  SdkCallLog& log_;
};

// ---- the engine's analytics service -----------------------------------------------------------

enum class ServicesState { Uninitialized, Initializing, Initialized };

// Initialisation can fail in two ways, by an exception at the call or by a failed task, and
// callers have to handle both.
class EngineAnalyticsSdk {
 public:
  virtual ~EngineAnalyticsSdk() = default;
  /// May throw (std::runtime_error) at the call; otherwise the task ends done or failed.
  [[nodiscard]] virtual std::shared_ptr<SdkTask> InitializeAsync(const std::string& environment) = 0;
  [[nodiscard]] virtual ServicesState State() const = 0;
  /// May throw (std::runtime_error).
  virtual void RecordEvent(const std::string& name, const SdkStringMap& parameters) = 0;
};

// With no text set, everything succeeds. If both initialisation texts are set, the thrown one
// wins, because the call ends before a task exists.
struct EngineAnalyticsScript {
  std::optional<std::string> initializeThrows;  ///< thrown by InitializeAsync itself
  std::optional<std::string> initializeFails;   ///< the task fails with this
  // Stays in force for every RecordEvent call until the script is replaced or reset.
  std::optional<std::string> recordThrows;      ///< thrown by RecordEvent
  // Read when InitializeAsync is called; changing it later does not move a callback already
  // scheduled.
  double initializeSeconds = 0.2;
};

// The state goes from Uninitialized to Initializing at the call, then to Initialized, or back to
// Uninitialized when the script makes the task fail. RecordEvent does not consult it.
class SimulatedEngineAnalytics final : public EngineAnalyticsSdk {
 public:
  SimulatedEngineAnalytics(SdkCallLog& log, SdkScheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  [[nodiscard]] std::shared_ptr<SdkTask> InitializeAsync(const std::string& environment) override;
  [[nodiscard]] ServicesState State() const override { return state_; }
  void RecordEvent(const std::string& name, const SdkStringMap& parameters) override;
  // Leaves the state and any running initialisation alone; whether that run fails is decided by
  // the script in place when it ends.
  void Script(EngineAnalyticsScript script) { script_ = std::move(script); }
  void Reset();

 private:
  SdkCallLog& log_;
  SdkScheduler& scheduler_;
  EngineAnalyticsScript script_;
  // Changed by InitializeAsync, its scheduled callback and Reset, and merely read by State().
  ServicesState state_ = ServicesState::Uninitialized;
  std::uint64_t generation_ = 0;
};

// ---- the second game analytics SDK --------------------------------------------------------------

class GameAnalyticsSdk {
 public:
  virtual ~GameAnalyticsSdk() = default;
  virtual void Initialize(const std::string& appKey, const SdkStringMap& config) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  /// The user card: one named value of the user.
  virtual void SetUserCardValue(const std::string& key, const std::string& value) = 0;
  virtual void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount,
                                      int price, const std::string& currency) = 0;
};

// Records synchronously and has no callbacks, so its entries stand in the log exactly where the
// game made the calls.
class SimulatedGameAnalytics final : public GameAnalyticsSdk {
 public:
  explicit SimulatedGameAnalytics(SdkCallLog& log) : log_(log) {}
  void Initialize(const std::string& appKey, const SdkStringMap& config) override;
  void SetUserId(const std::string& id) override;
  void SetUserCardValue(const std::string& key, const std::string& value) override;
  void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                              const std::string& currency) override;

 private:
  SdkCallLog& log_;
};

}  // namespace engine
