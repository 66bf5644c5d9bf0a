// The engine's plain log: info, warning, error and exception lines, with a hook for every line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Info;
  std::string text;
  std::string stackTrace;
};

/// One log per world. Every line goes to `MessageReceived` (the crash reporter listens there), to
/// standard error when echo is on, and to the capture list while capturing (tests).
/// Callers must never pass secrets, request bodies or device identifiers.
class Log {
 public:
  void Info(std::string_view text) { Write(LogType::Info, text); }
  void Warning(std::string_view text) { Write(LogType::Warning, text); }
  void Error(std::string_view text) { Write(LogType::Error, text); }
  void Exception(std::string_view text) { Write(LogType::Exception, text); }
  void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  /// Raised for every line, after it is recorded.
  Event<const LogEntry&> MessageReceived;

  void SetEcho(bool on) { echo_ = on; }
  void SetCapture(bool on) { capture_ = on; }
  [[nodiscard]] const std::vector<LogEntry>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  /// Captured lines of one type, texts only.
  [[nodiscard]] std::vector<std::string> CapturedTexts(LogType type) const;
  /// True when a captured line of `type` contains `part`.
  [[nodiscard]] bool Contains(LogType type, std::string_view part) const;

 private:
  bool echo_ = true;
  bool capture_ = false;
  std::vector<LogEntry> captured_;
};

[[nodiscard]] std::string_view LogTypeName(LogType type);

/// The running world's log, or standard error when no world runs. For code with no world at hand.
namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(std::string_view text);
}  // namespace Debug

}  // namespace engine
