// The controller, the client and the start-up gate against the loopback server, through libcurl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/render/RenderSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "services/ServicesComponents.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "services/gm/QorGmServerSettings.h"
#include "services/gm/RemoteVariable.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport {
namespace {

// The server and the client settings both take the key from here, since they have to agree. The
// log search uses it too, so the text must be one that no log line would contain by chance.
constexpr const char* kSecret = "loopback-secret-7";
constexpr std::int32_t kGameId = 7;

// With port 0 the server's port is known only after Start; a fixed port is for a server that has
// to reappear at an earlier address.
loopback::ServerDef ServerWith(std::string settings, int port = 0) {
  loopback::ServerDef d;
  d.port = port;
  d.secretKey = kSecret;
  d.gameId = kGameId;
  d.settings = std::move(settings);
  return d;
}

// Call it after the server has started, because the address contains the port.
QorGmServerSettings SettingsFor(const loopback::Server& server) {
  QorGmServerSettings s;
  s.baseUrl = server.BaseUrl();
  s.gameId = kGameId;
  s.secretKey = kSecret;
  return s;
}

/// What a run saw: status changes and gate openings with the game time they happened at.
struct Trace {
  std::vector<std::pair<InitializationStatus, double>> statuses;
  std::vector<double> gateOpenings;
  // Counts start actions separately from gate events: an action is queued through
  // DoAfterInitialized and runs once, while the event has subscribers.
  int startActions = 0;
  // Both connections end with the Trace, which their handlers need, as they hold its address.
  engine::ScopedConnection statusHandler;
  engine::ScopedConnection gateHandler;

  // The handlers capture this object and the run by reference, so create it after the run and do
  // not copy or move it. Changes before its construction are not recorded.
  explicit Trace(test::GameRun& run) {
    statusHandler = QorGm::StatusChanged.Add(
        engine::World::CurrentOwner(), [this, &run](InitializationStatus s) { statuses.emplace_back(s, run.Now()); });
    gateHandler = QorGmControllerBase::Initialized.Add(engine::World::CurrentOwner(),
                                                       [this, &run] { gateOpenings.push_back(run.Now()); });
    QorGmControllerBase::DoAfterInitialized([this] { ++startActions; });
  }
  [[nodiscard]] bool Saw(InitializationStatus s) const {
    for (const auto& entry : statuses)
      if (entry.first == s) return true;
    return false;
  }
  // Gives the game time of the first change to the status, or -1 if there was none.
  [[nodiscard]] double FirstTime(InitializationStatus s) const {
    for (const auto& entry : statuses)
      if (entry.first == s) return entry.second;
    return -1;
  }
};

// True if no log entry contains the text. The cast is there because sim() is not const; the logs
// are only read.
bool NoLineHolds(const test::GameRun& run, const std::string& text) {
  for (const engine::LogEntry& e : const_cast<test::GameRun&>(run).sim().Logs())
    if (e.text.find(text) != std::string::npos) return false;
  return true;
}

class ControllerTest : public ::testing::Test {
 protected:
  test::TempFolder install;
};

TEST_F(ControllerTest, HandshakeWithSettingsOpensTheGateWithTheServersValues) {
  loopback::Server server(ServerWith(R"({"price":70,"isMissionActive":false})"));
  ASSERT_TRUE(server.Start());
  test::GameRunDef def;
  def.server = SettingsFor(server);
  test::GameRun run(install, def);
  // Starts with the default of 50, so 70 can have come only from the server.
  RemoteInt price("price", 50);
  run.AddController<QorGmController>();
  Trace trace(run);
  int priceAtGate = -1;
  // The value is copied when the gate opens, not after the wait, to show that the settings were
  // applied before start actions ran.
  QorGmControllerBase::DoAfterInitialized([&] { priceAtGate = price; });

  ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10));
  EXPECT_EQ(priceAtGate, 70);
  EXPECT_EQ(trace.startActions, 1);
  EXPECT_EQ(QorGm::Status(), InitializationStatus::Initialized);
  EXPECT_EQ(QorGm::PlayerId(), server.PlayerIdOf("android-id-0001"));
  // The settings are stored exactly as received. This is the cache that a later start without a
  // server reads.
  EXPECT_EQ(run.prefs().GetString("settings"), R"({"price":70,"isMissionActive":false})");
  EXPECT_EQ(QorGm::Config()->AbTestId, 1);
  EXPECT_TRUE(QorGm::Config()->IsAdvertisingIdUpdated());
  EXPECT_TRUE(QorGm::GameSettings().TrackProgress());
  EXPECT_EQ(QorGm::FetchServerTimeStatus(), ServerTimeStatus::Initialized);
  // The gate opens one frame and one physics step length after the reply, never in its frame.
  const double success = trace.FirstTime(InitializationStatus::Initialized);
  ASSERT_EQ(trace.gateOpenings.size(), 1u);
  // At 60 frames per second that is 0.0167 + 0.02 = 0.0367 s; the small tolerance covers
  // floating-point rounding.
  EXPECT_GE(trace.gateOpenings[0] - success, 1.0 / 60.0 + 0.02 - 1e-6);
  ASSERT_EQ(server.Requests("initialize").size(), 1u);
  // A second Initialize after success only warns.
  QorGm::Initialize(QorGm::SharedConfig());
  // Gives a second request time to show up before the count is checked.
  run.RunFor(0.5);
  EXPECT_EQ(server.Requests("initialize").size(), 1u);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning, "[QorGm] [Initialize]: Already initialized!"));
}

TEST_F(ControllerTest, HandshakeFormFieldsInOrderAndNoSecretInTheLog) {
  loopback::Server server(ServerWith("{}"));
  ASSERT_TRUE(server.Start());
  test::GameRunDef def;
  def.server = SettingsFor(server);
  test::GameRun run(install, def);
  run.AddController<QorGmController>();
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));

  const std::vector<loopback::LoggedRequest> requests = server.Requests("initialize");
  ASSERT_EQ(requests.size(), 1u);
  const loopback::LoggedRequest& r = requests[0];
  EXPECT_TRUE(r.secretOk);
  // A list of pairs instead of a map, so that the order of the fields is compared along with their
  // values.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"clientApiVersion", "1.2"},
      {"secretKey", kSecret},
      {"gameId", "7"},
      {"platform", "2"},
      {"environment", "3"},
      {"deviceId", "android-id-0001"},
      {"userAge", "0"},
      {"lang", "English"},
      {"deviceModel", "Pixel 7"},
      {"deviceOs", "Android OS 14 / API-34"},
      {"clientVersion", "1.4"},
      {"locale", "en-GB"},
      {"advertiserId", "38400000-8cf0-11bd-b23e-10b96e40000d"},
  };
  EXPECT_EQ(r.fields, expected);
  // libcurl may add an Expect header to a post by itself, and chunked transfer would replace the
  // content length. Neither is to appear in the handshake.
  EXPECT_EQ(r.headers.count("expect"), 0u);
  EXPECT_EQ(r.headers.count("transfer-encoding"), 0u);
  EXPECT_TRUE(NoLineHolds(run, kSecret));
  // Also catches a logged form body in which the key itself is masked or encoded.
  EXPECT_TRUE(NoLineHolds(run, "secretKey="));
}

TEST_F(ControllerTest, NoAdvertiserIdWhenNoneIsStored) {
  loopback::Server server(ServerWith("{}"));
  ASSERT_TRUE(server.Start());
  test::GameRunDef def;
  def.server = SettingsFor(server);
  // The config drops this id instead of storing it, so the handshake has to leave the field out,
  // not send it empty.
  def.advertisingId = std::string(QorGmConfig::OptedOutAdvertisingId);
  test::GameRun run(install, def);
  run.AddController<QorGmController>();
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
  EXPECT_FALSE(server.Requests("initialize").at(0).Field("advertiserId").has_value());
  EXPECT_FALSE(QorGm::Config()->IsAdvertisingIdUpdated());
}

TEST_F(ControllerTest, RestartWithTheServerDownThenTheServerComesBack) {
  int port = 0;
  {
    loopback::Server server(ServerWith(R"({"price":70})"));
    ASSERT_TRUE(server.Start());
    // Kept beyond the server's scope, so that the second run calls an address where nothing
    // listens and a later server can take it over.
    port = server.Port();
    test::GameRunDef def;
    def.server = SettingsFor(server);
    test::GameRun first(install, def);
    first.AddController<QorGmController>();
    ASSERT_TRUE(first.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10));
  }
  // The next start finds the server down (the port refuses connections).
  QorGmServerSettings settings;
  settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
  settings.gameId = kGameId;
  settings.secretKey = kSecret;
  test::GameRunDef def;
  def.server = settings;
  test::GameRun run(install, def);
  RemoteInt price("price", 50);
  // Counts changes of the value: 50 to the cached 70 makes one, and 70 to the returned server's 80
  // makes two.
  int updates = 0;
  engine::ScopedConnection c = price.ValueUpdated.Add([&] { ++updates; });
  run.AddController<QorGmController>();
  Trace trace(run);
  int priceAtGate = -1;
  QorGmControllerBase::DoAfterInitialized([&] { priceAtGate = price; });

  // A refused connection fails quickly, and the gate opens after that failure instead of waiting
  // for a success.
  ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 6));
  EXPECT_EQ(QorGm::Status(), InitializationStatus::Failed);
  EXPECT_EQ(priceAtGate, 70);  // the cache of the last success
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning, "Initialization FAILED!"));

  // The server comes back with a new value; the next retry (10 s after the failure) succeeds.
  loopback::Server back(ServerWith(R"({"price":80})", port));
  // The client still holds the old address, so the server has to return on the same port to be
  // found.
  ASSERT_TRUE(back.Start());
  const double failedAt = trace.FirstTime(InitializationStatus::Failed);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::Status() == InitializationStatus::Initialized; }, 12));
  EXPECT_LE(run.Now() - failedAt, 10.5);
  // Together the two limits pin the retry to 10 s after the failure, with half a second for the
  // exchange itself.
  EXPECT_GE(run.Now() - failedAt, 10.0);
  EXPECT_TRUE(trace.Saw(InitializationStatus::RetryingToSolveConnectionProblems));
  EXPECT_EQ(static_cast<int>(price), 80);
  EXPECT_EQ(updates, 2);
  run.RunFor(1);
  EXPECT_EQ(trace.gateOpenings.size(), 1u);  // no second gate run
  EXPECT_EQ(trace.startActions, 1);
  // The new success replaces the cached settings, so the next offline start would use 80.
  EXPECT_EQ(run.prefs().GetString("settings"), R"({"price":80})");
}

TEST_F(ControllerTest, BadRepliesFailAndAreRetriedEveryTenSeconds) {
  loopback::Server server(ServerWith(R"({"price":70})"));
  ASSERT_TRUE(server.Start());
  // The replies are used up in order, one for each handshake. Each breaks a different condition,
  // and after the last the server gives its regular good answer.
  const std::vector<loopback::Reply> bad = {
      {200, R"({"ServerReturnCode":0,"playerId":12,"settings":"{\"pri)", 0, false},  // truncated
      {200, "<html><body>Bad gateway</body></html>", 0, false},                      // not JSON
      {200, "", 0, false},
      {200, R"({"ServerReturnCode":1})", 0, false},
      {200, R"({"ServerReturnCode":0})", 0, false},  // accepted but without a player id
      {200, R"({"ServerReturnCode":0,"playerId":"many"})", 0, false},
      {200, R"({"ServerReturnCode":0,"playerId":12,"abTestId":3})", 0, false},  // id without its group
      {200, R"({"ServerReturnCode":0,"playerId":12,"abTestId":3,"abTestGroup":"B"})", 0, false},
      {500, R"({"ServerReturnCode":0,"playerId":12})", 0, false},
      {200, R"({"ServerReturnCode":0,"playerId":12})", 0, true},  // connection dropped mid-reply
  };
  for (const loopback::Reply& r : bad) server.Script("initialize", r);
  test::GameRunDef def;
  def.server = SettingsFor(server);
  test::GameRun run(install, def);
  RemoteInt price("price", 50);
  run.AddController<QorGmController>();
  Trace trace(run);

  ASSERT_TRUE(run.RunUntil([] { return QorGm::Status() == InitializationStatus::Initialized; },
                           10.0 * static_cast<double>(bad.size() + 1) + 5));
  // One request for each bad reply and one for the good: none is repeated early and none is
  // skipped.
  EXPECT_EQ(server.Requests("initialize").size(), bad.size() + 1);
  std::vector<double> failures;
  for (const auto& [status, at] : trace.statuses)
    if (status == InitializationStatus::Failed) failures.push_back(at);
  ASSERT_EQ(failures.size(), bad.size());
  for (std::size_t i = 1; i < failures.size(); ++i) EXPECT_GE(failures[i] - failures[i - 1], 10.0);
  EXPECT_EQ(trace.gateOpenings.size(), 1u);
  EXPECT_LT(trace.gateOpenings[0], failures[1]);  // opened after the first failure, with the defaults
  // None of the bad replies changed the price for good; the value is the one from the final reply.
  EXPECT_EQ(static_cast<int>(price), 70);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning, "Response CAN NOT be parsed: <html>"));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Server Error! ServerReturnCode: 1"));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning, "Initialization FAILED!\nresponseCode: 500"));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "A/B test id or group that is no 32-bit integer"));
  EXPECT_EQ(QorGm::Config()->AbTestId, 1);  // the good reply's, never the bad replies' 3
}

TEST_F(ControllerTest, OfflineStartWithoutCacheUsesDefaultsThenTheConnectionComes) {
  loopback::Server server(ServerWith(R"({"price":70})"));
  ASSERT_TRUE(server.Start());
  test::GameRunDef def;
  def.server = SettingsFor(server);
  def.network = engine::NetworkReachability::NotReachable;
  test::GameRun run(install, def);
  RemoteInt price("price", 50);
  auto& controller = run.AddController<QorGmController>();
  (void)controller;
  Trace trace(run);
  int priceAtGate = -1;
  QorGmControllerBase::DoAfterInitialized([&] { priceAtGate = price; });

  // One frame runs the start handler, so the opening time below is measured from the start and not
  // from the construction.
  run.Step();  // the start handler
  const double started = run.Now();
  ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 1));
  EXPECT_EQ(priceAtGate, 50);
  EXPECT_EQ(QorGm::Status(), InitializationStatus::WaitingToConnectInternet);
  // Two frames of slack on top of the usual delay, about 0.07 s in all. An offline start must not
  // wait for a connection or a time-out.
  EXPECT_LE(trace.gateOpenings[0] - started, 1.0 / 60.0 + 0.02 + 2.0 / 60.0);
  run.RunFor(3);
  // While the network is unreachable no handshake is even tried, so the server has seen nothing.
  EXPECT_TRUE(server.Requests().empty());

  run.network().Script(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The controller notices the network by itself within 3 s; nothing in the test asks it to try
  // again.
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 3));
  EXPECT_TRUE(trace.Saw(InitializationStatus::Initializing));
  EXPECT_EQ(static_cast<int>(price), 70);
  run.RunFor(0.5);
  // The late success updates the values but does not open the gate or run the start actions a
  // second time.
  EXPECT_EQ(trace.gateOpenings.size(), 1u);
  EXPECT_EQ(trace.startActions, 1);
}

TEST_F(ControllerTest, WithoutAServerOrAGameIdTheGameStillStarts) {
  struct Case {
    const char* name;
    bool withServer;
    std::int32_t gameId;
  };
  const Case cases[] = {{"no server settings", false, 0}, {"game id 0", true, 0}, {"no address", true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameRunDef def;
    if (c.withServer) {
      QorGmServerSettings s;
      // Each case leaves out one thing: with game id 0 the address is filled in, and with a valid
      // id it is empty.
      s.baseUrl = c.gameId == 0 ? "http://127.0.0.1:9" : "";
      s.gameId = c.gameId;
      s.secretKey = "k";
      def.server = s;
    }
    test::GameRun run(install, def);
    RemoteInt price("price", 50);
    run.AddController<QorGmController>();
    ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 1));
    EXPECT_EQ(static_cast<int>(price), 50);
    // The handshake was not begun, so the status is NotStarted and not Failed. The gate opens all
    // the same, with the default price.
    EXPECT_EQ(QorGm::Status(), InitializationStatus::NotStarted);
    if (c.withServer && c.gameId == 0) {
      EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Please change default gameId to a valid value!"));
    }
  }
}

TEST_F(ControllerTest, UpdateRequiredOnlyAfterASuccessfulHandshake) {
  struct Case {
    const char* minimum;
    bool online;
    int events;
  };
  // The client is version 1.4. A minimum of 1.5 asks for an update, and an equal minimum does not.
  // The third case opens the gate before any handshake, and the success that follows raises no
  // event either.
  const Case cases[] = {{"1.5", true, 1}, {"1.4", true, 0}, {"1.5", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + (c.online ? " online" : " offline first"));
    loopback::ServerDef sd = ServerWith("{}");
    // The minimum is inserted as a bare JSON number, as in {"minClientVersion":1.5}.
    sd.gameSettings = std::string(R"({"minClientVersion":)") + c.minimum + "}";
    loopback::Server server(sd);
    ASSERT_TRUE(server.Start());
    test::GameRunDef def;
    def.server = SettingsFor(server);
    def.network = c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                           : engine::NetworkReachability::NotReachable;
    test::GameRun run(install, def);
    int events = 0;
    engine::ScopedConnection e =
        QorGmControllerBase::UpdateRequired.Add(engine::World::CurrentOwner(), [&] { ++events; });
    run.AddController<QorGmController>();
    ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10));
    // Changes nothing for the online cases; for the offline one it lets the handshake happen after
    // the gate has opened.
    run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
    run.RunFor(0.5);
    EXPECT_EQ(events, c.events);
  }
}

// Takes about 12 s of real time: the time-outs are the transfer's own, in real time.
TEST_F(ControllerTest, FirstHandshakeTimesOutAfterFiveSecondsRetriesWaitTen) {
  loopback::Server server(ServerWith(R"({"price":70})"));
  ASSERT_TRUE(server.Start());
  // Six seconds outlast the first attempt's limit of five, so this reply arrives too late and its
  // return code is not seen.
  server.Script("initialize", loopback::Reply{200, R"({"ServerReturnCode":1})", 6000, false});
  // Seven seconds are over the first limit but under the ten of a retry, so this one succeeds only
  // if retries really wait longer.
  server.Script("initialize", loopback::Reply{200, R"({"ServerReturnCode":0,"playerId":5})", 7000, false});
  test::GameRunDef def;
  def.server = SettingsFor(server);
  test::GameRun run(install, def);
  run.AddController<QorGmController>();
  Trace trace(run);

  ASSERT_TRUE(run.RunUntil([] { return QorGm::Status() == InitializationStatus::Failed; }, 30));
  const double failed = run.Now();
  const double firstTry = trace.FirstTime(InitializationStatus::Initializing);
  // Half a second below the limit leaves room for the difference between real time and game time.
  EXPECT_GE(failed - firstTry, 4.5);
  // Code 0 means that no HTTP status was received, unlike the 500 of a server that did answer.
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Warning, "Initialization FAILED!\nresponseCode: 0"));
  ASSERT_TRUE(run.RunUntil([] { return QorGm::Status() == InitializationStatus::Initialized; }, 40));
  EXPECT_TRUE(trace.Saw(InitializationStatus::RetryingToSolveConnectionProblems));
  // Player 5 is named in the second scripted reply alone, so the success came from that retry.
  EXPECT_EQ(QorGm::PlayerId(), 5);
  EXPECT_EQ(server.Requests("initialize").size(), 2u);
}

/// Starts a keyed routine in its creation handler, as game components do.
class KeyedStarter final : public engine::Component {
  ENGINE_COMPONENT(KeyedStarter, "Test.KeyedStarter")
 public:
  // Does not end by itself, so its key can disappear only if something stops the routine or resets
  // the scheduler.
  static engine::Routine Forever() {
    for (;;) co_yield engine::NextFrame();
  }
  void Awake() override { CoroutineController::StartCoroutine(Forever().WithKind("KeyedStarter.Forever"), "_starter"); }
};

TEST_F(ControllerTest, ControllerIsCreatedBeforeComponentsThatStartKeyedRoutines) {
  test::GameRun run(install);
  {
    // The batch holds the creation handlers back until the block ends. The starter is added first
    // on purpose: the controller's handler still has to run before it.
    engine::World::ConstructionBatch batch(run.world());
    run.world().CreateGameObject("Game").AddComponent<KeyedStarter>();
    run.world().CreateGameObject("GameManagement").AddComponent<QorGmController>();
  }
  // The client's construction resets the scheduler; it ran first, so the key is still there.
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("_starter"));
  // Checked again after some frames, in case a later start handler resets the scheduler.
  run.RunFor(0.1);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("_starter"));
}

TEST_F(ControllerTest, PauseAndFocusInTheFirstPhysicsStepAreSwallowed) {
  test::GameRun run(install);
  std::vector<bool> pauses, focuses;
  engine::ScopedConnection p =
      QorGmControllerBase::PauseStateChanged.Add(engine::World::CurrentOwner(), [&](bool v) { pauses.push_back(v); });
  engine::ScopedConnection f =
      QorGmControllerBase::FocusStateChanged.Add(engine::World::CurrentOwner(), [&](bool v) { focuses.push_back(v); });
  auto& controller = run.AddController<QorGmController>();
  // A single frame leaves the controller in its first-frame state, which lasts until the first
  // physics step has passed.
  run.Step();
  ASSERT_TRUE(controller.FirstFrame());
  run.sim().Pause();
  run.world().SendApplicationFocus(false);
  EXPECT_TRUE(pauses.empty());
  EXPECT_TRUE(focuses.empty());
  // The swallowed pause must not record the time of last activity either.
  EXPECT_FALSE(run.prefs().HasKey("gmLastActiveAt"));
  // Long enough for several physics steps, after which the same calls are passed on.
  run.RunFor(0.1);
  ASSERT_FALSE(controller.FirstFrame());
  run.sim().Pause();
  run.world().SendApplicationFocus(true);
  EXPECT_EQ(pauses, std::vector<bool>{true});
  EXPECT_EQ(focuses, std::vector<bool>{true});
  EXPECT_TRUE(run.prefs().HasKey("gmLastActiveAt"));
}

TEST_F(ControllerTest, QualityLevelsScaleTheResolution) {
  test::GameRun run(install);
  auto& controller = run.AddController<QorGmController>();
  std::vector<std::pair<int, int>> changes;
  engine::ScopedConnection c = QorGmControllerBase::ResolutionChanged.Add(
      engine::World::CurrentOwner(), [&](int w, int h) { changes.emplace_back(w, h); });
  // Level 10 is the full size, so the resolution stays as it is and no event is raised.
  controller.ApplyQualityResolution(10, 1080, 2340);
  EXPECT_TRUE(changes.empty());
  controller.ApplyQualityResolution(5, 1080, 2340);
  ASSERT_EQ(changes.size(), 1u);
  // The results fit a scale that rises evenly from 0.5 at level 1 to 1 at level 10. Level 5 gives
  // 0.5 + 0.5 * 4 / 9 = 0.7222, and 1080 and 2340 become 780 and 1690.
  EXPECT_EQ(changes[0], std::make_pair(780, 1690));
  EXPECT_EQ(engine::RenderSystem::Of(run.world()).ScreenWidth(), 780);
  controller.ApplyQualityResolution(1, 1080, 2340);
  // Scaled from the size passed in, not from the current 780 by 1690: half of 1080 by 2340.
  EXPECT_EQ(changes.back(), std::make_pair(540, 1170));
}

TEST_F(ControllerTest, ContentSetsTheSceneRecordButNeverTheIdentity) {
  test::GameRun run(install);
  engine::ComponentRegistry registry;
  RegisterServicesComponents(registry);
  engine::ContentDef def;
  // Serves a single scene from memory and answers nullopt for other paths, so the test needs no
  // content files.
  def.readFile = [](const std::string& path) -> std::optional<std::string> {
    if (path != "Scenes/Boot.json") return std::nullopt;
    // The scene sets both ordinary game settings and an identity; the checks below expect the
    // first to be taken and the second to be ignored.
    return R"({"objects":[{"name":"Game Management","components":[{"type":"QorGmController","fields":{)"
           R"("_gameSettings":{"AppStoreId":"1234567","LegacyMarketingEnabled":true},)"
           R"("_gameId":99,"_secretKey":"in-content"}}]}]})";
  };
  engine::ContentLoader loader(std::move(registry), def);
  loader.Install(run.world());
  ASSERT_TRUE(run.world().LoadScene("Boot"));
  auto* controller = run.world().FindObjectOfType<QorGmControllerBase>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->_gameSettings.AppStoreId, "1234567");
  EXPECT_TRUE(controller->_gameSettings.LegacyMarketingEnabled);
  // The game id and key keep their initial values: they have to come from the server settings, not
  // from content that ships with the game.
  EXPECT_EQ(controller->_gameId, 0);
  EXPECT_EQ(controller->_secretKey, "");
  EXPECT_TRUE(QorGm::GameSettings().LegacyMarketingEnabled());
  EXPECT_EQ(QorGm::GameSettings().AppStoreId(), "com.qorvane.airport");  // Android: the package id
}

}  // namespace
}  // namespace airport
