// Reading the game-management server settings from the data directory, the environment and the flag.
#include "services/gm/QorGmServerSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/net/UrlPolicy.h"
#include "services/gm/RemoteValueText.h"

namespace airport {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct Partial {
  std::optional<std::string> server;
  std::optional<std::string> gameId;
  std::optional<std::string> secretKey;
};

void ReadFile(const std::filesystem::path& path, Partial& out, std::vector<std::string>& problems) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path);
  if (!in) {
    problems.push_back("cannot read " + path.string());
    return;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view l = Trim(line);
    if (l.empty() || l.front() == '#') continue;
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos) {
      problems.push_back(path.string() + ":" + std::to_string(number) + ": expected key = value");
      continue;
    }
    const std::string_view key = Trim(l.substr(0, eq));
    const std::string value(Trim(l.substr(eq + 1)));
    if (key == "server") {
      out.server = value;
    } else if (key == "gameId") {
      out.gameId = value;
    } else if (key == "secretKey") {
      out.secretKey = value;
    } else {
      problems.push_back(path.string() + ":" + std::to_string(number) + ": unknown key '" + std::string(key) + "'");
    }
  }
  if (out.secretKey && !out.secretKey->empty()) {
    const auto perms = std::filesystem::status(path, ec).permissions();
    using std::filesystem::perms;
    if (!ec && (perms & (perms::group_read | perms::others_read)) != perms::none) {
      problems.push_back(path.string() + " holds the secret key and is readable by other users (chmod 600 it)");
    }
  }
}

}  // namespace

std::string QorGmServerSettings::Describe() const {
  std::string out = "server: " + (baseUrl.empty() ? std::string("(none)") : baseUrl);
  out += ", gameId: " + std::to_string(gameId);
  out += secretKey.empty() ? ", secret key: not set" : ", secret key: set";
  return out;
}

bool IsAcceptedServerUrl(std::string_view url) { return engine::UrlRefusal(url).empty(); }

QorGmServerSettingsLoad LoadQorGmServerSettings(const QorGmServerSettingsSources& sources) {
  QorGmServerSettingsLoad load;
  Partial merged;
  if (!sources.dataDirectory.empty()) {
    ReadFile(std::filesystem::path(sources.dataDirectory) / std::string(kQorGmServerSettingsFile), merged,
             load.problems);
  }
  auto getEnv = sources.getEnv ? sources.getEnv : [](const char* name) -> const char* { return std::getenv(name); };
  if (const char* v = getEnv("AIRPORT_GM_SERVER"); v != nullptr && *v != '\0') merged.server = v;
  if (const char* v = getEnv("AIRPORT_GM_GAME_ID"); v != nullptr && *v != '\0') merged.gameId = v;
  if (const char* v = getEnv("AIRPORT_GM_SECRET_KEY"); v != nullptr && *v != '\0') merged.secretKey = v;
  if (!sources.serverOverride.empty()) merged.server = sources.serverOverride;

  if (merged.server && !merged.server->empty()) {
    std::string url = *merged.server;
    while (!url.empty() && url.back() == '/') url.pop_back();
    const std::string refusal = engine::UrlRefusal(url);
    if (refusal.empty()) {
      load.settings.baseUrl = std::move(url);
    } else {
      load.problems.push_back("server address '" + url + "' refused: " + refusal + "; running offline");
    }
  }
  if (merged.gameId) {
    std::optional<std::int32_t> id = RemoteValueText::ParseInt(*merged.gameId);
    if (id) {
      load.settings.gameId = *id;
    } else {
      load.problems.push_back("gameId '" + *merged.gameId + "' is not a 32-bit integer; running offline");
    }
  }
  if (merged.secretKey) load.settings.secretKey = *merged.secretKey;
  return load;
}

}  // namespace airport
