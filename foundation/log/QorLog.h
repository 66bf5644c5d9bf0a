// Tagged logger of the services SDK and the foundation classes: writes only while the debug switch is on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/StaticReset.h"

namespace airport {

/// The level scale. A level passes a minimum when its number is greater than or equal to the
/// minimum's number; the gaps are part of the scale.
enum class DebugLevels : std::int32_t {
  None = 0,
  Debug = 5,
  Info = 10,
  Warning = 20,
  Exception = 30,  ///< on the scale only: a minimum of Exception lets only Error through
  Error = 40,
  Special = 50,  ///< on the scale only: a minimum of Special silences the logger
};

/// One logger per logging component, made once with the component's tag and minimum level.
/// A line reads "[tag] " + "[prefix]" (only with a prefix) + ": " + message and goes to the
/// running world's log (standard error when no world runs). Main thread only; never throws.
/// Callers never pass secrets (keys, tokens, request bodies).
class QorLog {
 public:
  /// The process-wide switch; off at start. Nothing in the game turns it on: a developer does.
  static inline bool IsDebugModeOn = false;

  explicit QorLog(std::string componentName = {}, DebugLevels debugLevel = DebugLevels::None)
      : DebugLevel(debugLevel), _componentName(std::move(componentName)) {}

  /// The minimum level of this logger.
  DebugLevels DebugLevel;

  /// "[" + tag + "] " for a non-empty tag, else empty.
  [[nodiscard]] std::string ComponentName() const;
  void SetComponentName(std::string tag) { _componentName = std::move(tag); }

  /// Written on the engine's warning channel, as "[DEBUG] " + line.
  void Debug(std::string_view log, std::string_view prefix = {}) const;
  /// Written on the engine's plain message channel.
  void Info(std::string_view log, std::string_view prefix = {}) const;
  /// Written on the engine's warning channel.
  void Warning(std::string_view log, std::string_view prefix = {}) const;
  /// Written on the engine's error channel.
  void Error(std::string_view log, std::string_view prefix = {}) const;

  /// The line as written for `log` and `prefix` (without the "[DEBUG] " mark).
  [[nodiscard]] std::string FormatLine(std::string_view log, std::string_view prefix) const;

 private:
  void Write(DebugLevels level, std::string_view log, std::string_view prefix) const;
  std::string _componentName;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() { IsDebugModeOn = false; }

  ENGINE_STATIC_RESET(QorLog, ResetStatics);
};

}  // namespace airport
