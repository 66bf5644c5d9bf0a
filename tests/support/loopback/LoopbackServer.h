// A game-management server on 127.0.0.1 for tests and local runs: scripted replies, a request log.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loopback {

/// The endpoints the server answers. POSTs go to "/tracker/<name>"; the clock is a GET of
/// "/getServerTime".
inline constexpr const char* kEndpoints[] = {
    "initialize",
    "performance",
    "updatePlayerProgress",
    "updateSession",
    "updateSessionData",
    "updateSessionDataSuccess",
    "updatePlayerAppsFlyerAttributes",
    "updatePlayerPushAttributes",
    "updatePlayerAbTestAttributes",
    "updatePlayerAdvertiserId",
};
inline constexpr const char* kServerTime = "getServerTime";

/// One scripted answer. Queued per endpoint; an endpoint with an empty queue gives its default.
struct Reply {
  int status = 200;
  std::string body = R"({"ServerReturnCode":0})";
  /// Waits this long (real time) before answering: past the client's time-out, for instance.
  int delayMs = 0;
  /// Starts a reply and closes the connection before it is whole.
  bool drop = false;
};

/// What one request carried. Form fields in the order they were sent.
struct LoggedRequest {
  std::string method;
  std::string endpoint;  ///< the name after "/tracker/", or "getServerTime"; the path when unknown
  std::vector<std::pair<std::string, std::string>> fields;
  std::map<std::string, std::string> headers;  ///< lower-case names
  std::string body;
  bool secretOk = true;  ///< the head fields matched (always true when the check is off)

  /// The first value of `name`, or none.
  [[nodiscard]] std::optional<std::string> Field(const std::string& name) const;
  /// Field names in order.
  [[nodiscard]] std::vector<std::string> FieldNames() const;
};

/// Settings of the server; adjust the defaults.
struct ServerDef {
  /// 0: any free port.
  int port = 0;
  /// When set, every POST must start with clientApiVersion "1.2", this secretKey and `gameId`;
  /// otherwise it is answered 401 {"ServerReturnCode":-1}. Tests and local runs only; never a real key.
  std::optional<std::string> secretKey;
  std::int64_t gameId = 0;
  /// The "gameSettings" and "settings" texts the default handshake reply carries (JSON object texts).
  std::string gameSettings =
      R"({"trackProgress":true,"liveTuneEnabled":true,"legacyMarketingEnabled":false,"minClientVersion":0})";
  std::string settings = "{}";
  std::int32_t abTestId = 1;
  std::int32_t abTestGroup = 0;
  std::int32_t qualitySetting = 2;
  std::string countryCode = "US";
  /// Both set: serve HTTPS with this certificate and key (PEM files); the base address is then
  /// "https://127.0.0.1:<port>".
  std::string certFile;
  std::string keyFile;
  /// The server clock in Unix milliseconds; none: this machine's clock.
  std::function<std::int64_t()> clock;
};

/// Runs on its own threads from Start until Stop (or destruction). Thread-safe.
class Server {
 public:
  explicit Server(ServerDef def = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  /// Binds 127.0.0.1 and starts answering; false when the port cannot be bound.
  [[nodiscard]] bool Start();
  void Stop();
  [[nodiscard]] int Port() const;
  /// "http://127.0.0.1:<port>" (https with a certificate); the tracker address is this + "/tracker".
  [[nodiscard]] std::string BaseUrl() const;

  /// Queues `reply` for the next request to `endpoint` (a name of kEndpoints or kServerTime).
  void Script(const std::string& endpoint, Reply reply);
  /// Drops every queued reply.
  void ClearScripts();

  /// Every request so far, in arrival order.
  [[nodiscard]] std::vector<LoggedRequest> Requests() const;
  /// Requests to one endpoint.
  [[nodiscard]] std::vector<LoggedRequest> Requests(const std::string& endpoint) const;
  void ClearRequests();
  /// Session record keys "k" of updateSessionData posts, each once, in first-arrival order (the
  /// server stores a resent record once).
  [[nodiscard]] std::vector<std::string> SessionKeys() const;
  /// How many records arrived again under a key already stored.
  [[nodiscard]] int DuplicateSessionRecords() const;
  /// Player ids handed out by the default handshake reply, one per device id, from 1001 on.
  [[nodiscard]] std::int64_t PlayerIdOf(const std::string& deviceId) const;

  /// Called for every request after it is logged (on a server thread); for the program's output.
  void SetObserver(std::function<void(const LoggedRequest&)> observer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Reads the handshake's "settings" and "gameSettings" objects from a JSON file of at most 64 KiB
/// into `def` (a missing one leaves its default); false, with the reason in `error`, when the file
/// cannot be read or is not such an object.
[[nodiscard]] bool LoadSettings(const std::string& path, ServerDef& def, std::string* error);

/// Form body decoding as servers do it: '+' is a blank, %XX a byte; pairs split on '&' and '='.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

}  // namespace loopback
