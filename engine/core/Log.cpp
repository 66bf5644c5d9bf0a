/*
 * Turns a log line into an entry that owns its texts, then offers it to standard error, the
 * capture list and the event listeners, in that order. The capture queries see just the lines
 * written while capturing was on. The Debug functions share one helper that picks the current
 * world's log, or standard error when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/World.h"

namespace engine {

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Info";
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  LogEntry entry{type, std::string(text), std::string(stackTrace)};
  if (echo_) {
    // A string_view need not end in a null character, so the precision argument bounds each print.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()), LogTypeName(type).data(),
                 static_cast<int>(text.size()), text.data());
  }
  // Stored before the event is raised, so a listener that reads the captured lines already finds
  // this one.
  if (capture_) captured_.push_back(entry);
  MessageReceived.Raise(entry);
}

std::vector<std::string> Log::CapturedTexts(LogType type) const {
  std::vector<std::string> out;
  for (const auto& e : captured_)
    if (e.type == type) out.push_back(e.text);
  return out;
}

bool Log::Contains(LogType type, std::string_view part) const {
  for (const auto& e : captured_)
    if (e.type == type && e.text.find(part) != std::string::npos) return true;
  return false;
}

namespace {
void WriteCurrent(LogType type, std::string_view text) {
  if (World* w = World::Current()) {
    w->GetLog().Write(type, text);
  } else {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()), LogTypeName(type).data(),
                 static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

namespace Debug {
void Log(std::string_view text) { WriteCurrent(LogType::Info, text); }
void LogWarning(std::string_view text) { WriteCurrent(LogType::Warning, text); }
void LogError(std::string_view text) { WriteCurrent(LogType::Error, text); }
void LogException(std::string_view text) { WriteCurrent(LogType::Exception, text); }
}  // namespace Debug

}  // namespace engine
