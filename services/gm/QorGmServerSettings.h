// Where the game-management server is and how this game names itself there, read from configuration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace airport {

/// The server connection of one install. Never built into code or level content: it comes from a
/// configuration file in the data directory, the environment, or the command line.
struct QorGmServerSettings {
  /// Base address of the server, without a trailing '/': https, or plain http to a loopback
  /// address only. Empty: no server, the client stays offline.
  std::string baseUrl;
  /// The game's id on the server; 0: not configured, the client stays offline.
  std::int32_t gameId = 0;
  /// The game's secret for the server. Sent in request bodies only; never logged or shown.
  std::string secretKey;

  /// True when a handshake can be attempted (an address and a non-zero game id).
  [[nodiscard]] bool IsConfigured() const { return !baseUrl.empty() && gameId != 0; }
  /// One line for the log: the address (without user information) and the game id, and only
  /// whether a secret is set.
  [[nodiscard]] std::string Describe() const;
};

/// Where LoadQorGmServerSettings looks. Later sources win: the file, then the environment, then
/// the command-line address.
struct QorGmServerSettingsSources {
  /// The data directory; its file "gm-server.conf" is read when present. Empty: no file.
  std::string dataDirectory;
  /// Reads an environment variable (null when unset). Default: the process environment.
  /// Variables: AIRPORT_GM_SERVER, AIRPORT_GM_GAME_ID, AIRPORT_GM_SECRET_KEY, AIRPORT_ADS_GAME_ID,
  /// AIRPORT_ADS_TEST_GAME_ID.
  std::function<const char*(const char*)> getEnv;
  /// The `--server URL` flag; empty when not given.
  std::string serverOverride;
};

/// The file name read in the data directory. Lines "key = value" with the keys "server",
/// "gameId", "secretKey", "adsGameId" and "adsTestGameId"; blank lines and lines starting with '#' are skipped. Only a
/// regular file (or a link to one) of at most kQorGmServerSettingsMaxBytes is read; anything else is reported and
/// skipped.
inline constexpr std::string_view kQorGmServerSettingsFile = "gm-server.conf";
inline constexpr std::size_t kQorGmServerSettingsMaxBytes = 8192;

/// The ads mediation's app keys of this install, in place of the development keys of the content.
/// Configuration like the secret key: never logged or shown.
struct QorAdAppKeys {
  std::string production;  ///< "adsGameId"; empty: the content's
  std::string test;        ///< "adsTestGameId"; empty: the content's
  [[nodiscard]] bool Any() const { return !production.empty() || !test.empty(); }
};

struct QorGmServerSettingsLoad {
  QorGmServerSettings settings;
  QorAdAppKeys adKeys;
  /// One line per problem met (unreadable, oversized or special file, bad line, unknown key, bad
  /// game id, refused address, a secret file readable by other users, a file others may change).
  /// None of them holds the secret or the text of a bad line; addresses lose their user information.
  std::vector<std::string> problems;
};

/// Reads the settings. A refused address (plain http to a non-loopback host, another scheme) is
/// dropped, so the client runs offline rather than sending the secret in the clear.
[[nodiscard]] QorGmServerSettingsLoad LoadQorGmServerSettings(const QorGmServerSettingsSources& sources);

/// True for "https://host..." and for "http://" to 127.0.0.0/8 or "[::1]" (never to a name).
[[nodiscard]] bool IsAcceptedServerUrl(std::string_view url);

/// Hands the settings to the game-management controller of a world: the app adds it before it loads
/// the boot scene (`world.AddSystem<QorGmServerSettingsSystem>(settings)`); without it the
/// controller starts offline.
class QorGmServerSettingsSystem final : public engine::EngineSystem {
 public:
  explicit QorGmServerSettingsSystem(QorGmServerSettings settings) : settings_(std::move(settings)) {}
  [[nodiscard]] const QorGmServerSettings& Settings() const { return settings_; }

 private:
  QorGmServerSettings settings_;
};

}  // namespace airport
