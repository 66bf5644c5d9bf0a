// Reading the game-management server settings from the data directory, the environment and the flag.
#include "services/gm/QorGmServerSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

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
  std::string gameIdFrom;  // where the game id was read, for a problem line that never quotes it
  std::optional<std::string> secretKey;
  std::optional<std::string> adsGameId;
  std::optional<std::string> adsTestGameId;
};

// Reads the whole file when it is a regular file of at most kQorGmServerSettingsMaxBytes. Opened without blocking
// (a FIFO must not hold the start-up) and checked on the open file itself, so nothing swapped in
// between a check and the read is read. False with `problem` set when it is not read; false with
// `problem` empty when there is no file.
bool ReadSmallRegularFile(const std::filesystem::path& path, std::string& text, mode_t& mode, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) problem = "cannot read " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    problem = "cannot read " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    problem = path.string() + " is a folder, not a settings file; it is not read";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = path.string() + " is not a regular file (a device, pipe or socket); it is not read";
    return false;
  }
  if (st.st_size > static_cast<off_t>(kQorGmServerSettingsMaxBytes)) {
    problem =
        path.string() + " is larger than " + std::to_string(kQorGmServerSettingsMaxBytes) + " bytes; it is not read";
    return false;
  }
  mode = st.st_mode;
  // Read at most one byte past the cap, in case the file grew after fstat.
  text.assign(kQorGmServerSettingsMaxBytes + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = "cannot read " + path.string() + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > kQorGmServerSettingsMaxBytes) {
    problem =
        path.string() + " is larger than " + std::to_string(kQorGmServerSettingsMaxBytes) + " bytes; it is not read";
    return false;
  }
  text.resize(got);
  return true;
}

void ReadFile(const std::filesystem::path& path, Partial& out, std::vector<std::string>& problems) {
  std::string text;
  mode_t mode = 0;
  std::string problem;
  if (!ReadSmallRegularFile(path, text, mode, problem)) {
    if (!problem.empty()) problems.push_back(problem);
    return;
  }
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view l = Trim(line);
    if (l.empty() || l.front() == '#') continue;
    const std::size_t eq = l.find('=');
    // Neither kind of bad line is echoed: it may be a secret pasted on a line of its own.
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
      out.gameIdFrom = path.string() + ":" + std::to_string(number);
    } else if (key == "secretKey") {
      out.secretKey = value;
    } else if (key == "adsGameId") {
      out.adsGameId = value;
    } else if (key == "adsTestGameId") {
      out.adsTestGameId = value;
    } else {
      problems.push_back(path.string() + ":" + std::to_string(number) +
                         ": unknown key (known: server, gameId, secretKey, adsGameId, adsTestGameId)");
    }
  }
  if (out.secretKey && !out.secretKey->empty() && (mode & (S_IRGRP | S_IROTH)) != 0) {
    problems.push_back(path.string() + " holds the secret key and is readable by other users (chmod 600 it)");
  }
  // Whoever may change the file decides where the secret key is sent, wherever the key comes from.
  if ((mode & (S_IWGRP | S_IWOTH)) != 0) {
    problems.push_back(path.string() +
                       " is writable by other users, who could send the secret key elsewhere (chmod 600 it)");
  }
}

}  // namespace

std::string QorGmServerSettings::Describe() const {
  std::string out = "server: " + (baseUrl.empty() ? std::string("(none)") : engine::UrlForLog(baseUrl));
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
  if (const char* v = getEnv("AIRPORT_GM_GAME_ID"); v != nullptr && *v != '\0') {
    merged.gameId = v;
    merged.gameIdFrom = "AIRPORT_GM_GAME_ID";
  }
  if (const char* v = getEnv("AIRPORT_GM_SECRET_KEY"); v != nullptr && *v != '\0') merged.secretKey = v;
  if (const char* v = getEnv("AIRPORT_ADS_GAME_ID"); v != nullptr && *v != '\0') merged.adsGameId = v;
  if (const char* v = getEnv("AIRPORT_ADS_TEST_GAME_ID"); v != nullptr && *v != '\0') merged.adsTestGameId = v;
  if (merged.adsGameId) load.adKeys.production = *merged.adsGameId;
  if (merged.adsTestGameId) load.adKeys.test = *merged.adsTestGameId;
  if (!sources.serverOverride.empty()) merged.server = sources.serverOverride;

  if (merged.server && !merged.server->empty()) {
    std::string url = *merged.server;
    while (!url.empty() && url.back() == '/') url.pop_back();
    const std::string refusal = engine::UrlRefusal(url);
    if (refusal.empty()) {
      load.settings.baseUrl = std::move(url);
    } else {
      load.problems.push_back("server address '" + engine::UrlForLog(url) + "' refused: " + refusal +
                              "; running offline");
    }
  }
  if (merged.gameId) {
    std::optional<std::int32_t> id = RemoteValueText::ParseInt(*merged.gameId);
    if (id) {
      load.settings.gameId = *id;
    } else {
      // Not quoted: a secret pasted after the wrong key would be echoed.
      load.problems.push_back("gameId (" + merged.gameIdFrom + ") is not a 32-bit integer; running offline");
    }
  }
  if (merged.secretKey) load.settings.secretKey = *merged.secretKey;
  return load;
}

}  // namespace airport
