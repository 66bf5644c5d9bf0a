// Feeds the crash reporter: the player id, every engine log line, the environment and the last screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "services/analytics/NavigationScreenInfo.h"

namespace airport {

class QorGmConfig;

/// Static, main thread only; started by the analytics backend after a successful dependency
/// check. Until then no log line, screen or key reaches the crash reporter.
///
/// Every line of the engine's log is added to the crash log. Lines are first cleared of this
/// install's identifiers and secrets: the install configuration's secret key, device id and
/// advertising id, and every value given to AddRedaction; each becomes "<redacted>".
class QorCrashlyticsController {
 public:
  QorCrashlyticsController() = delete;

  static constexpr std::size_t MaxNavigationScreens = 5;

  /// The start-up; a second call in the same run does nothing.
  static void Initialize();
  /// Once started: sets the custom key and logs it. Before: nothing.
  static void SetCustomKey(const std::string& key, const std::string& value);
  /// Once started: records a non-fatal exception. Before: nothing.
  static void LogException(const std::string& exception);

  [[nodiscard]] static bool IsInitialized() { return _isInitialized; }
  /// The trail, oldest first, at most MaxNavigationScreens records.
  [[nodiscard]] static const std::vector<NavigationScreenInfo>& NavigationScreens() { return _navigationScreens; }
  [[nodiscard]] static std::uint64_t NavigationScreenIndex() { return _navigationScreenIndex; }
  /// The trail as its "navigation" key text: [{"Name":"InGamePanel","Index":0},...].
  [[nodiscard]] static std::string NavigationText();
  /// `line` with every known identifier and secret of this install replaced.
  [[nodiscard]] static std::string Redact(std::string line);
  /// Adds a value that must never reach the crash log (an SDK's install id, say); values shorter
  /// than 4 characters are ignored. Kept for the run.
  static void AddRedaction(std::string value);

  /// "QorCrashlyticsController", minimum Debug.
  [[nodiscard]] static const QorLog& Log();
  /// Forgets the start, the trail and the subscriptions (a new run in the same process).
  static void ResetStatics();

 private:
  static void OnLogMessage(const std::string& text);
  static void OnActiveContentTypeChanged(const std::string& contentType);

  static inline bool _isInitialized = false;
  static inline std::vector<NavigationScreenInfo> _navigationScreens;
  static inline std::uint64_t _navigationScreenIndex = 0;
  static inline engine::Connection logHandler_;
  static inline engine::Connection screenHandler_;
  static inline engine::Connection advertisingIdHandler_;
  static inline std::vector<std::string> redactions_;
  static inline std::string advertisingId_;
  static inline const QorGmConfig* seenConfig_ = nullptr;

  ENGINE_STATIC_RESET(QorCrashlyticsController, ResetStatics);
};

}  // namespace airport
