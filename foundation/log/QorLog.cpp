/*
 * Sends the messages of one component to the engine's log at four levels. The public level methods
 * forward to Write, which filters by the logger's own minimum and then by the process-wide switch,
 * has FormatLine build the text and picks the engine channel from the level.
 */
#include "foundation/log/QorLog.h"

#include "engine/core/Log.h"

namespace airport {

std::string QorLog::ComponentName() const {
  if (_componentName.empty()) return {};
  return "[" + _componentName + "] ";
}

std::string QorLog::FormatLine(std::string_view log, std::string_view prefix) const {
  std::string line = ComponentName();
  if (!prefix.empty()) {
    line += '[';
    line += prefix;
    line += ']';
  }
  // The colon comes even without tag and prefix: "x" is written as ": x", and with tag "Net" and
  // prefix "Get" as "[Net] [Get]: x".
  line += ": ";
  line += log;
  return line;
}

void QorLog::Write(DebugLevels level, std::string_view log, std::string_view prefix) const {
  // A minimum of Warning (20) drops Info (10) and lets Error (40) through.
  if (static_cast<std::int32_t>(level) < static_cast<std::int32_t>(DebugLevel)) return;
  // The switch is tested before the line is built: with it off (always, in play) a call costs
  // one comparison and nothing else.
  if (!IsDebugModeOn) return;
  const std::string line = FormatLine(log, prefix);
  switch (level) {
    case DebugLevels::Debug: engine::Debug::LogWarning("[DEBUG] " + line); break;
    case DebugLevels::Info: engine::Debug::Log(line); break;
    case DebugLevels::Warning: engine::Debug::LogWarning(line); break;
    default: engine::Debug::LogError(line); break;
  }
}

void QorLog::Debug(std::string_view log, std::string_view prefix) const { Write(DebugLevels::Debug, log, prefix); }
void QorLog::Info(std::string_view log, std::string_view prefix) const { Write(DebugLevels::Info, log, prefix); }
void QorLog::Warning(std::string_view log, std::string_view prefix) const { Write(DebugLevels::Warning, log, prefix); }
void QorLog::Error(std::string_view log, std::string_view prefix) const { Write(DebugLevels::Error, log, prefix); }

}  // namespace airport
