// Shared set-up of the report tests: a loopback server that checks the request head, and runs against it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport::test {

inline constexpr const char* kReportSecret = "loopback-report-secret-3";
inline constexpr std::int32_t kReportGameId = 11;
/// The server's clock in the report tests: 2023-11-14 22:13:20 UTC.
inline constexpr std::int64_t kServerClockMs = 1'700'000'000'000;

/// A server that refuses posts without the right head and answers with a fixed clock.
inline loopback::ServerDef ReportServerDef(
    std::string gameSettings = R"({"trackProgress":true,"liveTuneEnabled":true,"legacyMarketingEnabled":false})") {
  loopback::ServerDef d;
  d.secretKey = kReportSecret;
  d.gameId = kReportGameId;
  d.gameSettings = std::move(gameSettings);
  d.clock = [] { return kServerClockMs; };
  return d;
}

inline GameRunDef ReportRunDef(const loopback::Server& server) {
  GameRunDef def;
  QorGmServerSettings s;
  s.baseUrl = server.BaseUrl();
  s.gameId = kReportGameId;
  s.secretKey = kReportSecret;
  def.server = s;
  return def;
}

/// A handshake reply like the server's own, for player 1001, with the given game settings and,
/// when not null, a "qualitySetting" member.
inline loopback::Reply HandshakeReply(const std::string& gameSettings, const nlohmann::json& qualitySetting = nullptr) {
  nlohmann::ordered_json j;
  j["ServerReturnCode"] = 0;
  j["playerId"] = 1001;
  j["abTestId"] = 1;
  j["abTestGroup"] = 0;
  j["gameSettings"] = gameSettings;
  j["serverTime"] = kServerClockMs;
  j["settings"] = "{}";
  if (!qualitySetting.is_null()) j["qualitySetting"] = qualitySetting;
  loopback::Reply r;
  r.body = j.dump();
  return r;
}

/// Adds the render system before the first frame and the controller; the controller's creation
/// constructs the client with its report services.
inline QorGmController& StartGame(GameRun& run) {
  (void)engine::RenderSystem::Of(run.world());
  return run.AddController<QorGmController>();
}

/// Form fields of a request without the three head fields.
inline std::vector<std::pair<std::string, std::string>> BodyFields(const loopback::LoggedRequest& r) {
  std::vector<std::pair<std::string, std::string>> fields = r.fields;
  if (fields.size() >= 3) fields.erase(fields.begin(), fields.begin() + 3);
  return fields;
}

/// True when a captured log line holds `text`.
inline bool LogHolds(GameRun& run, const std::string& text) {
  for (const engine::LogEntry& e : run.sim().Logs())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

/// How many captured log lines hold `text`.
inline int LogCount(GameRun& run, const std::string& text) {
  int n = 0;
  for (const engine::LogEntry& e : run.sim().Logs())
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace airport::test
