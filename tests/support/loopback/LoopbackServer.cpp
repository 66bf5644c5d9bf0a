// cpp-httplib server speaking the game-management protocol, with scripted replies and a request log.
#include "tests/support/loopback/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

namespace loopback {

// The first match wins when a name is repeated. A field sent with an empty value gives an empty
// string, a missing one gives nullopt.
std::optional<std::string> LoggedRequest::Field(const std::string& name) const {
  for (const auto& [n, v] : fields) {
    if (n == name) return v;
  }
  return std::nullopt;
}

// Keeps the order of the form and any repeated names, so a test can check the exact sequence sent.
std::vector<std::string> LoggedRequest::FieldNames() const {
  std::vector<std::string> out;
  for (const auto& f : fields) out.push_back(f.first);
  return out;
}

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes form escapes: "%41" becomes 4 * 16 + 1 = 65, 'A'. A '%' without two hex digits after it
// is copied as it stands, so "100%" comes through unchanged.
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Marks a response that Handle wrote, so the error handler can tell a scripted 404 from a path no
// route took.
constexpr const char* kHandledHeader = "X-Loopback-Handled";

std::string Lower(std::string s) {
  // tolower is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Splits before unescaping, so an escaped "%26" inside a value does not end the pair. Empty pieces
// are skipped: "a=1&&b" gives a with "1" and b with "". An empty body gives an empty list.
std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    std::string pair = body.substr(start, end - start);
    if (!pair.empty()) {
      std::size_t eq = pair.find('=');
      // Only the first '=' separates: "k=a=b" is k with "a=b". Without one the whole piece is the
      // name.
      out.emplace_back(Unescape(pair.substr(0, eq)), eq == std::string::npos ? "" : Unescape(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return out;
}

// State shared between the test's thread and the HTTP worker threads. The mutex guards the log,
// scripts, player ids, session keys, duplicate count, observer and `stopped`; hold it for any
// access to them.
struct Server::Impl {
  explicit Impl(ServerDef d);
  ServerDef def;
  std::unique_ptr<httplib::Server> server;
  httplib::Server& http;
  bool tls = false;
  // A client that keeps its connection open holds a worker until this runs out, also at Stop.
  static constexpr int kKeepAliveSeconds = 1;
  std::thread thread;
  // Lets Start stop waiting when the listening thread returns without ever having run.
  std::atomic<bool> listenEnded{false};
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  std::vector<LoggedRequest> log;
  // Replies queued per endpoint. Each is used once; an empty queue means the default reply.
  std::map<std::string, std::deque<Reply>> scripts;
  std::map<std::string, std::int64_t> playerIds;
  // The keys in order of arrival; the set beside it holds the same keys for a quick membership
  // test, so the two must be filled together.
  std::vector<std::string> sessionKeys;
  std::set<std::string> sessionKeySet;
  int duplicates = 0;
  std::function<void(const LoggedRequest&)> observer;

  std::int64_t NowMs() const {
    if (def.clock) return def.clock();
    return static_cast<std::int64_t>(std::time(nullptr)) * 1000;
  }

  // Caller holds the mutex.
  Reply DefaultReply(const LoggedRequest& r) {
    Reply reply;
    if (r.endpoint == kServerTime) {
      // The timestamp goes out as a string here, while the serverTime of "initialize" is a number.
      reply.body = nlohmann::json{{"timestamp", std::to_string(NowMs())}}.dump();
    } else if (r.endpoint == "initialize") {
      std::string device = r.Field("deviceId").value_or("");
      // The size is read before the insertion, so the first device gets 1001 and the second 1002.
      // A known device keeps its id. Requests without a deviceId share the entry of the empty
      // name.
      auto [it, added] = playerIds.try_emplace(device, 1001 + static_cast<std::int64_t>(playerIds.size()));
      // The ordered variant writes the keys in the order they are set; plain json would sort them.
      nlohmann::ordered_json j;
      j["ServerReturnCode"] = 0;
      j["playerId"] = it->second;
      j["abTestId"] = def.abTestId;
      j["abTestGroup"] = def.abTestGroup;
      j["gameSettings"] = def.gameSettings;
      j["serverTime"] = NowMs();
      j["settings"] = def.settings;
      j["qualitySetting"] = def.qualitySetting;
      j["countryCode"] = def.countryCode;
      reply.body = j.dump();
    }
    return reply;
  }

  // Session records are stored once per key; a resend is counted.
  void NoteSessionKeys(const LoggedRequest& r) {
    if (r.endpoint != "updateSessionData") return;
    // Parsing without exceptions gives a discarded value on bad input, which the next check turns
    // away like any other non-object.
    auto data = nlohmann::json::parse(r.Field("sessionData").value_or(""), nullptr, false);
    if (!data.is_object()) return;
    auto list = data.find("impressionDataList");
    if (list == data.end() || !list->is_array()) return;
    for (const auto& rec : *list) {
      if (!rec.is_object()) continue;
      auto k = rec.find("k");
      if (k == rec.end() || !k->is_string()) continue;
      const std::string& key = k->get_ref<const std::string&>();
      // insert reports false for a known key, so a key repeated within one request counts as a
      // duplicate too.
      if (sessionKeySet.insert(key).second) {
        sessionKeys.push_back(key);
      } else {
        ++duplicates;
      }
    }
  }

  // Compares by position: the first three fields must be these, in this order, and further fields
  // are ignored. The size is checked before any is indexed. GET requests, and servers without a
  // secret, pass.
  bool SecretOk(const LoggedRequest& r) const {
    if (!def.secretKey || r.method != "POST") return true;
    const auto& f = r.fields;
    return f.size() >= 3 && f[0] == std::pair<std::string, std::string>("clientApiVersion", "1.2") &&
           f[1] == std::pair<std::string, std::string>("secretKey", *def.secretKey) &&
           f[2] == std::pair<std::string, std::string>("gameId", std::to_string(def.gameId));
  }

  void Handle(const httplib::Request& req, httplib::Response& res, std::string endpoint) {
    LoggedRequest r;
    r.method = req.method;
    r.endpoint = std::move(endpoint);
    r.body = req.body;
    if (req.method == "POST") r.fields = DecodeForm(req.body);
    // Names are lower-cased so lookups need not care about case; for a repeated header the last
    // value stays.
    for (const auto& [name, value] : req.headers) r.headers[Lower(name)] = value;
    r.secretOk = SecretOk(r);

    Reply reply;
    std::function<void(const LoggedRequest&)> notify;
    {
      // One lock covers logging the request and choosing its reply, so parallel requests cannot
      // take the same scripted reply.
      std::lock_guard<std::mutex> lock(mutex);
      log.push_back(r);
      notify = observer;
      auto& queue = scripts[r.endpoint];
      // Checked before the queue, so a refused request is logged but leaves the scripted replies
      // for a later one.
      if (!r.secretOk) {
        reply.status = 401;
        reply.body = R"({"ServerReturnCode":-1})";
      } else if (!queue.empty()) {
        reply = queue.front();
        queue.pop_front();
      } else {
        reply = DefaultReply(r);
      }
      // Records count as stored only when the client is told so. A resend after a scripted 500 or
      // a dropped reply is therefore not a duplicate.
      if (r.secretOk && reply.status == 200 && !reply.drop) NoteSessionKeys(r);
    }
    // Called on the worker thread with the mutex released, so the observer may itself call Server
    // methods that lock it.
    if (notify) notify(r);
    if (reply.delayMs > 0) {
      std::unique_lock<std::mutex> lock(mutex);
      // Waiting releases the mutex, so other requests proceed meanwhile, and Stop can cut the
      // delay short.
      stopping.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopped; });
    }
    res.status = reply.status;
    res.set_header(kHandledHeader, "1");
    if (reply.drop) {
      // The status line and headers go out, then the connection closes before the first chunk.
      res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.set_content(reply.body, "application/json");
  }
};

namespace {
// TLS needs both files named. Whether they load is seen only in Start, through is_valid.
std::unique_ptr<httplib::Server> MakeHttp(const ServerDef& def) {
  if (!def.certFile.empty() && !def.keyFile.empty()) {
    return std::make_unique<httplib::SSLServer>(def.certFile.c_str(), def.keyFile.c_str());
  }
  return std::make_unique<httplib::Server>();
}
}  // namespace

// Members are initialised in declaration order, which matters here: the server is built from the
// stored `def`, and `http` refers to that server.
Server::Impl::Impl(ServerDef d) : def(std::move(d)), server(MakeHttp(def)), http(*server), tls(!def.certFile.empty()) {}

Server::Server(ServerDef def) : impl_(std::make_unique<Impl>(std::move(def))) {
  // The handlers keep this bare pointer. It stays valid because the destructor stops the server
  // and joins its thread before impl_ is freed.
  Impl* impl = impl_.get();
  impl->http.set_keep_alive_timeout(Impl::kKeepAliveSeconds);
  // The captured part is the endpoint name: "/tracker/initialize" is handled as "initialize". Only
  // letters match, so a name with a digit falls to the error handler.
  impl->http.Post(R"(/tracker/([A-Za-z]+))", [impl](const httplib::Request& req, httplib::Response& res) {
    impl->Handle(req, res, req.matches[1]);
  });
  impl->http.Get("/getServerTime",
                 [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res, kServerTime); });
  impl->http.set_error_handler([impl](const httplib::Request& req, httplib::Response& res) {
    // Scripted error replies come here too; only requests no route took are answered here.
    if (res.status != 404 || res.has_header(kHandledHeader)) return;
    std::lock_guard<std::mutex> lock(impl->mutex);
    LoggedRequest r;
    r.method = req.method;
    // The whole path with its leading slash, so such a request is found under "/name" and not
    // "name".
    r.endpoint = req.path;
    r.body = req.body;
    impl->log.push_back(std::move(r));
    res.set_content(R"({"ServerReturnCode":-1})", "application/json");
  });
}

Server::~Server() { Stop(); }

bool Server::Start() {
  // Already started: a second call changes nothing.
  if (impl_->thread.joinable()) return true;
  if (!impl_->http.is_valid()) return false;  // a certificate or key that does not load
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Left true from an earlier Stop, it would end every scripted delay at once.
    impl_->stopped = false;
  }
  if (impl_->def.port > 0) {
    if (!impl_->http.bind_to_port("127.0.0.1", impl_->def.port)) return false;
    impl_->port = impl_->def.port;
  } else {
    // The system picks a free port. It is stored before Start returns, so BaseUrl is complete from
    // then on.
    impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) return false;
  }
  impl_->listenEnded = false;
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->http.listen_after_bind();
    impl->listenEnded = true;
  });
  // A stop before the accept loop runs would be lost, so Start returns once it runs (a few
  // microseconds; the loop sets the flag right before it first waits for a connection).
  while (!impl_->http.is_running() && !impl_->listenEnded) std::this_thread::yield();
  return impl_->http.is_running();
}

// Delayed handlers are woken first, otherwise the join would sit out their full delay. `stopped`
// is set under the mutex so a handler about to wait cannot miss it. Calling this again, or without
// a Start, does no harm.
void Server::Stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  if (impl_->thread.joinable()) {
    impl_->http.stop();
    impl_->thread.join();
  }
}

int Server::Port() const { return impl_->port; }
std::string Server::BaseUrl() const {
  return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

// `endpoint` is the bare name Handle uses, such as "initialize", without "/tracker/". Several
// replies for one endpoint are used in the order they were added.
void Server::Script(const std::string& endpoint, Reply reply) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->scripts[endpoint].push_back(std::move(reply));
}

void Server::ClearScripts() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->scripts.clear();
}

// Returns a copy, since worker threads may add to the log as soon as the lock is released.
std::vector<LoggedRequest> Server::Requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->log;
}

std::vector<LoggedRequest> Server::Requests(const std::string& endpoint) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  std::vector<LoggedRequest> out;
  for (const auto& r : impl_->log) {
    if (r.endpoint == endpoint) out.push_back(r);
  }
  return out;
}

// Empties the request log alone; player ids, session keys and the duplicate count stay.
void Server::ClearRequests() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->log.clear();
}

std::vector<std::string> Server::SessionKeys() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->sessionKeys;
}

int Server::DuplicateSessionRecords() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->duplicates;
}

// 0 means the device never initialised; real ids begin at 1001.
std::int64_t Server::PlayerIdOf(const std::string& deviceId) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  auto it = impl_->playerIds.find(deviceId);
  return it == impl_->playerIds.end() ? 0 : it->second;
}

// A request already being handled may still call the previous observer, as Handle copies it under
// the lock and calls it afterwards.
void Server::SetObserver(std::function<void(const LoggedRequest&)> observer) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->observer = std::move(observer);
}

// `error` may be null. The two keys are applied one after the other, so when "gameSettings" is
// refused, `def` already holds the new "settings".
bool LoadSettings(const std::string& path, ServerDef& def, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path);
  // One byte more than the limit: a file of exactly 65536 bytes passes, and a larger one is
  // noticed without reading all of it.
  std::string text(64 * 1024 + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > 64 * 1024) return fail(path + " is larger than 64 KiB");
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return fail(path + " is not a JSON object");
  for (auto [key, target] : {std::pair{"settings", &def.settings}, std::pair{"gameSettings", &def.gameSettings}}) {
    const auto it = json.find(key);
    // A missing key keeps the value `def` came with.
    if (it == json.end()) continue;
    if (!it->is_object()) return fail(std::string("\"") + key + "\" in " + path + " is not an object");
    *target = it->dump();
  }
  return true;
}

}  // namespace loopback
