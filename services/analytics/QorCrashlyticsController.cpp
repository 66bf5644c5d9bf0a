// Crash-reporter feed: user id, log lines (with identifiers removed), custom keys, the screen trail.
#include "services/analytics/QorCrashlyticsController.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/json/JsonValue.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "services/GameSignals.h"
#include "services/analytics/AnalyticsRun.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"

namespace airport {
namespace {

// Mirrors what happens in the game into the crash reporter, so that a crash arrives with its
// context. Initialize subscribes to the engine log, the advertising-id event and the screen
// changes; after that the handlers do the work. Log text and exceptions pass through Redact on
// their way out, while screen changes update a short trail that is sent as one custom key. The
// _isInitialized flag gates the sending methods, and the reporter is looked up again for each
// send, so a null reporter drops that item.
constexpr std::size_t kMinimumRedaction = 4;
constexpr const char* kRedacted = "<redacted>";

// The length check also keeps out empty values, which find would match at every position without
// end. The search resumes behind the 10 characters just inserted, so a value that occurs inside
// "<redacted>" cannot match its own replacement forever. Example: "abcd" in "id=abcdabcd" is found
// at 3, the search goes on at 13, and the result is "id=<redacted><redacted>".
void ReplaceAll(std::string& line, const std::string& value) {
  if (value.size() < kMinimumRedaction) return;
  for (std::size_t at = line.find(value); at != std::string::npos;
       at = line.find(value, at + std::string(kRedacted).size()))
    line.replace(at, value.size(), kRedacted);
}

}  // namespace

const QorLog& QorCrashlyticsController::Log() {
  static const QorLog log{"QorCrashlyticsController", DebugLevels::Debug};
  return log;
}

void QorCrashlyticsController::Initialize() {
  if (_isInitialized) return;
  engine::World* world = engine::World::Current();
  engine::CrashReporterSdk* crash = ConnectorSdks::CrashReporter();
  // Returning before the flag is set leaves the start open, so a later call can try again once
  // both exist.
  if (world == nullptr || crash == nullptr) return;
  AnalyticsRun::Join();
  Log().Debug("Crash reporting is initializing...");
  crash->SetReportUncaughtExceptionsAsFatal(true);
  // The player id is read inside the callback, when the game-management client is ready, and not
  // at this point.
  QorGm::DoAfterInitialized([] {
    if (engine::CrashReporterSdk* c = ConnectorSdks::CrashReporter()) c->SetUserId(std::to_string(QorGm::PlayerId()));
  });
  advertisingIdHandler_ = QorGmConfig::AdvertisingIdReceived.Add(engine::World::CurrentOwner(), [] {
    if (const QorGmConfig* config = QorGm::Config()) advertisingId_ = config->AdvertisingId();
  });
  logHandler_ = world->GetLog().MessageReceived.Add([](const engine::LogEntry& entry) { OnLogMessage(entry.text); });
  screenHandler_ = GameSignals::ActiveContentTypeChanged.Add(
      engine::World::CurrentOwner(), [](const std::string& contentType) { OnActiveContentTypeChanged(contentType); });
  // Must come before SetCustomKey, which ignores calls while the flag is false; the environment
  // key would be lost.
  _isInitialized = true;
  SetCustomKey("environment", "Production");
  Log().Debug("Initialized!");
}

void QorCrashlyticsController::SetCustomKey(const std::string& key, const std::string& value) {
  if (!_isInitialized) return;
  engine::CrashReporterSdk* crash = ConnectorSdks::CrashReporter();
  if (crash == nullptr) return;
  crash->SetCustomKey(key, value);
  Log().Debug("Custom key updated: " + key + " - " + value);
}

void QorCrashlyticsController::LogException(const std::string& exception) {
  if (!_isInitialized) return;
  if (engine::CrashReporterSdk* crash = ConnectorSdks::CrashReporter()) crash->LogException(Redact(exception));
}

void QorCrashlyticsController::AddRedaction(std::string value) {
  // Redact would skip such a short value anyway, so it is not stored.
  if (value.size() < kMinimumRedaction) return;
  for (const std::string& known : redactions_)
    if (known == value) return;
  redactions_.push_back(std::move(value));
}

// Works on its own copy of the line. Without a configuration only the cached advertising id and
// the added values are replaced. A change is noticed by comparing pointers, and a change to null
// empties the cached id.
std::string QorCrashlyticsController::Redact(std::string line) {
  const QorGmConfig* config = QorGm::Config();
  if (config != seenConfig_) {
    // A new configuration: its stored advertising id is read once, then followed by its event.
    seenConfig_ = config;
    advertisingId_ = config != nullptr ? config->AdvertisingId() : std::string();
  }
  if (config != nullptr) {
    ReplaceAll(line, config->SecretKey());
    ReplaceAll(line, config->DeviceId());
  }
  ReplaceAll(line, advertisingId_);
  for (const std::string& value : redactions_) ReplaceAll(line, value);
  return line;
}

void QorCrashlyticsController::OnLogMessage(const std::string& text) {
  if (!_isInitialized) return;
  if (engine::CrashReporterSdk* crash = ConnectorSdks::CrashReporter()) crash->Log(Redact(text));
}

void QorCrashlyticsController::OnActiveContentTypeChanged(const std::string& contentType) {
  NavigationScreenInfo screen{contentType, _navigationScreenIndex};
  // The record above already holds the current index, so the first screen gets 0. After the
  // largest 64-bit value the next index is 1, because the reset is followed by the increment.
  if (_navigationScreenIndex == std::numeric_limits<std::uint64_t>::max()) _navigationScreenIndex = 0;
  ++_navigationScreenIndex;
  // Dropping the oldest before adding keeps the limit of 5: the screen with index 5 pushes out
  // index 0 and leaves 1 to 5.
  if (_navigationScreens.size() >= MaxNavigationScreens) _navigationScreens.erase(_navigationScreens.begin());
  _navigationScreens.push_back(std::move(screen));
  SetCustomKey("navigation", NavigationText());
}

std::string QorCrashlyticsController::NavigationText() {
  engine::JsonValue list = engine::JsonValue::array();
  for (const NavigationScreenInfo& screen : _navigationScreens) {
    engine::JsonValue item = engine::JsonValue::object();
    item["Name"] = screen.Name;
    item["Index"] = screen.Index;
    list.push_back(std::move(item));
  }
  return engine::WriteJson(list);
}

void QorCrashlyticsController::ResetStatics() {
  _isInitialized = false;
  _navigationScreens.clear();
  _navigationScreenIndex = 0;
  logHandler_.Disconnect();
  screenHandler_.Disconnect();
  advertisingIdHandler_.Disconnect();
  redactions_.clear();
  advertisingId_.clear();
  // Without this, a new configuration placed at the old address would look already seen, and its
  // advertising id would not be read.
  seenConfig_ = nullptr;
}

}  // namespace airport
