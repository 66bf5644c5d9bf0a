// Player properties, tracking authorization, the client's second gate, server clock and store page.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/DateTime.h"
#include "engine/device/Device.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmIDFAController.h"
#include "services/gm/QorGmPlayerProperties.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport {
namespace {

// Holds just the install folder. Each test builds its own GameRun, because some start a server
// first and one needs another platform.
class ServicesMiscTest : public ::testing::Test {
 protected:
  test::TempFolder install;
};

// Leaving out the value gives a property that is known by key and type but has no value yet.
std::shared_ptr<QorGmPlayerProperty> Property(std::int32_t id, std::string key, std::string type,
                                              std::optional<std::string> value = std::nullopt) {
  auto p = std::make_shared<QorGmPlayerProperty>();
  p->playerPropertyId = id;
  p->playerPropertyKey = std::move(key);
  p->playerPropertyDataType = std::move(type);
  p->playerPropertyValue = std::move(value);
  return p;
}

TEST_F(ServicesMiscTest, PlayerPropertiesCheckTypes) {
  test::GameRun run(install);
  QorGmPlayerProperties properties;
  // Starts as true so that the failed read below is seen to reset the output to false rather than
  // leave it untouched.
  bool flag = true;
  EXPECT_FALSE(properties.TrySetPlayerProperty("sound", std::any(true)));
  EXPECT_FALSE(properties.TryGetPlayerProperty("sound", flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error,
                               "User property with key sound does not exist in CurrentPlayerProperties."));

  const auto current = Property(2, "name", "string", "Ada");
  // Both lists hold the key "name". The record from the second list wins, so the value is "Ada"
  // with id 2, and the first list adds the keys the second one lacks.
  properties.CopyFrom(
      {Property(1, "sound", "boolean"), Property(9, "name", "string", "Bob"), Property(3, "level", "int")}, {current});
  // Comparing shared pointers checks identity: the map must hold the same object, not an equal
  // copy.
  EXPECT_EQ(properties.CurrentPlayerProperties.at("name"), current);  // the current record, kept
  std::string name;
  EXPECT_TRUE(properties.TryGetPlayerProperty("name", name));
  EXPECT_EQ(name, "Ada");

  EXPECT_TRUE(properties.TrySetPlayerProperty("sound", std::any(true)));
  // Values are stored as text whatever their type; a boolean becomes "True".
  EXPECT_EQ(properties.CurrentPlayerProperties.at("sound")->playerPropertyValue, "True");
  // Types are checked against the declared kind without conversion, so the integer 1 is no
  // boolean. The refused call leaves the stored value alone, as the read after it shows.
  EXPECT_FALSE(properties.TrySetPlayerProperty("sound", std::any(std::int32_t{1})));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Property is not a valid boolean."));
  EXPECT_TRUE(properties.TryGetPlayerProperty("sound", flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(properties.TrySetPlayerProperty("level", std::any(std::string("ten"))));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Property is not a valid integer."));
  // A fraction is refused for an integer property instead of being cut to 2.
  EXPECT_FALSE(properties.TrySetPlayerProperty("level", std::any(2.5)));
  EXPECT_FALSE(properties.TrySetPlayerProperty("name", std::any(true)));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Property is not a valid string."));
  // An empty any holds no type at all and gets a message of its own, apart from the three for a
  // wrong type.
  EXPECT_FALSE(properties.TrySetPlayerProperty("level", std::any()));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Property is not a valid type."));
  EXPECT_TRUE(properties.TrySetPlayerProperty("level", std::any(std::int32_t{12})));
  std::int32_t level = 0;
  EXPECT_TRUE(properties.TryGetPlayerProperty("level", level));
  EXPECT_EQ(level, 12);
  // Sending is a placeholder whose error shows in a later frame.
  EXPECT_FALSE(run.sim().Logged(engine::LogType::Error, "SendPlayerProperty is not ready"));
  // The check before this step shows the error is not logged within the call; one frame later it
  // is.
  run.Step();
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error,
                               "SendPlayerProperty is not ready for production yet, use it on Local mode."));
}

TEST_F(ServicesMiscTest, TrackingAuthorizationOnAndroid) {
  test::GameRun run(install);
  int callbacks = 0;
  // On Android there is nothing to ask, so the callback runs before this call returns.
  QorGmIDFAController::TryToInitiateAuthorization(true, true, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  // The callback was used up by the first call, so executing it again leaves the count at 1.
  QorGmIDFAController::ExecuteCallback();
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(QorGmIDFAController::IsAuthorizationNeeded());
  EXPECT_EQ(QorGmIDFAController::AuthorizationStatus(), IDFAAuthorizationStatus::NotNecessary);

  QorGmIDFAController::RequestAuthorization();
  EXPECT_EQ(run.prefs().GetInt("idfaAuthorizationRequested"), 1);
  // A repeated request keeps the stored mark at 1; the value is a flag and not a counter.
  QorGmIDFAController::RequestAuthorization();
  EXPECT_EQ(run.prefs().GetInt("idfaAuthorizationRequested"), 1);

  // Remote switches: requests off, custom pre-prompt on.
  engine::JsonValue reply = engine::JsonValue::object();
  // No ServerReturnCode is needed, since the event is raised directly and the reply check is not
  // passed through.
  reply["settings"] = R"({"idfaAuthorizationEnabled":false,"idfaAuthorizationWithCustomUi":true})";
  // Removes the mark of the earlier requests, so that its absence later proves that the
  // switched-off request did nothing.
  ASSERT_TRUE(run.prefs().DeleteKey("idfaAuthorizationRequested"));
  QorGmIDFAController::Initialize();
  QorGm::Initialized.Raise(reply, QorGm::GameSettings());
  QorGmIDFAController::RequestAuthorization();
  EXPECT_FALSE(run.prefs().HasKey("idfaAuthorizationRequested"));
  std::vector<std::pair<bool, bool>> prompts;
  engine::ScopedConnection c = QorGmIDFAController::IDFACustomUiAuthorizationInitiated.Add(
      engine::World::CurrentOwner(), [&](bool a, bool b) { prompts.emplace_back(a, b); });
  // The two arguments differ so that an exchange of them on the way to the listener would show.
  QorGmIDFAController::TriggerRequestAuthorization(true, false);
  EXPECT_EQ(prompts, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(ServicesMiscTest, SecondGateWaitsForASuccessfulHandshakeOnly) {
  loopback::ServerDef sd;
  // The server's clock stands still, so any progress of the server time seen by the client must
  // come from the device clock.
  sd.clock = [] { return std::int64_t{1'800'000'000'000}; };
  loopback::Server server(sd);
  ASSERT_TRUE(server.Start());
  test::GameRun run(install);
  QorGm::SetQorGmBaseUrl(server.BaseUrl());
  [[maybe_unused]] QorGm client(QorGmGameSettings{});
  (void)QorGm::RemoteSettings();
  std::vector<std::string> order;
  // Connected before the waiting action is added. The recorded order shows that listeners of the
  // event run first and waiting actions after them.
  engine::ScopedConnection early =
      QorGm::Initialized.Add(engine::World::CurrentOwner(),
                             [&](const engine::JsonValue&, const QorGmGameSettings&) { order.push_back("listener"); });
  std::int64_t seenPlayer = 0;
  QorGm::DoAfterInitialized([&](const engine::JsonValue& reply, const QorGmGameSettings&) {
    order.push_back("waiting action");
    seenPlayer = engine::JsonInt64(reply, "playerId");
  });
  // Before a handshake the server time is the minimum date, which callers can use to recognize
  // that it is not known yet.
  EXPECT_EQ(QorGm::ServerTimeNow(), QorGm::MinUtcDateTime());

  InternetConnectionController::Initialize();
  auto config = std::make_shared<QorGmConfig>(7, "k");
  // Starts with a test id of 4, so that the 1 expected at the end can only come from the reply.
  config->AbTestId = 4;
  QorGm::Initialize(config);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 5));
  EXPECT_EQ(order, (std::vector<std::string>{"listener", "waiting action"}));
  EXPECT_EQ(seenPlayer, QorGm::PlayerId());
  int ranAtOnce = 0;
  // Once the gate is open, an action runs inside the call itself and no frame is needed.
  QorGm::DoAfterInitialized([&] { ++ranAtOnce; });
  EXPECT_EQ(ranAtOnce, 1);
  // The server clock follows the device clock from the reply's time on.
  const engine::Ticks serverNow = QorGm::ServerTimeNow();
  EXPECT_EQ(engine::DateTime::ToUnixMilliseconds(QorGm::ServerTime()), 1'800'000'000'000);
  run.RunFor(2);
  // Two seconds of running move the server time by two seconds. The difference is in ticks, hence
  // the division, and 0.05 s covers frame granularity.
  EXPECT_NEAR(static_cast<double>(QorGm::ServerTimeNow() - serverNow) / engine::DateTime::kTicksPerSecond, 2.0, 0.05);
  EXPECT_EQ(config->AbTestId, 1);  // from the reply
}

TEST_F(ServicesMiscTest, AReplyWithoutAbTestKeepsTheValues) {
  loopback::Server server;
  ASSERT_TRUE(server.Start());
  // The scripted reply has neither test fields nor a server time. Its gameSettings is a text
  // holding an empty object, in the same way as the settings text.
  server.Script("initialize",
                loopback::Reply{200, R"({"ServerReturnCode":0,"playerId":77,"gameSettings":"{}"})", 0, false});
  test::GameRun run(install);
  QorGm::SetQorGmBaseUrl(server.BaseUrl());
  [[maybe_unused]] QorGm client(QorGmGameSettings{});
  auto config = std::make_shared<QorGmConfig>(7, "k");
  config->AbTestId = 4;
  config->AbTestGroup = 2;
  InternetConnectionController::Initialize();
  QorGm::Initialize(config);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 5));
  EXPECT_EQ(QorGm::PlayerId(), 77);
  // Fields the reply lacks leave the config as the caller filled it, in contrast to the test
  // above, where 4 became 1.
  EXPECT_EQ(config->AbTestId, 4);
  EXPECT_EQ(config->AbTestGroup, 2);
  // A handshake without a time does not count as a failed fetch; the clock stays in its first
  // state.
  EXPECT_EQ(QorGm::FetchServerTimeStatus(), ServerTimeStatus::NotStarted);
}

TEST_F(ServicesMiscTest, ServerClockFetch) {
  loopback::ServerDef sd;
  sd.clock = [] { return std::int64_t{1'700'000'000'123}; };
  loopback::Server server(sd);
  ASSERT_TRUE(server.Start());
  // Answers the first request only. The second fetch gets the server's own reply with the fixed
  // clock.
  server.Script("getServerTime", loopback::Reply{200, R"({"timestamp":"soon"})", 0, false});
  test::GameRun run(install);
  QorGm::SetQorGmBaseUrl(server.BaseUrl());
  QorGm::FetchServerDateTimeAsync();
  // The status changes within the call, before any frame runs, so the wait below cannot end on the
  // old state.
  EXPECT_EQ(QorGm::FetchServerTimeStatus(), ServerTimeStatus::Initializing);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::FetchServerTimeStatus() != ServerTimeStatus::Initializing; }, 5));
  EXPECT_EQ(QorGm::FetchServerTimeStatus(), ServerTimeStatus::Failed);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Failed to parse unix millie seconds"));

  // A failed fetch does not block the next one: calling again from Failed sends a new request.
  QorGm::FetchServerDateTimeAsync();
  ASSERT_TRUE(run.RunUntil([] { return QorGm::FetchServerTimeStatus() != ServerTimeStatus::Initializing; }, 5));
  EXPECT_EQ(QorGm::FetchServerTimeStatus(), ServerTimeStatus::Initialized);
  EXPECT_EQ(engine::DateTime::ToUnixMilliseconds(QorGm::ServerTime()), 1'700'000'000'123);
  const std::vector<loopback::LoggedRequest> gets = server.Requests("getServerTime");
  // Counts the failed request and the good one. The count is still 2 after the third call, so a
  // known time sends nothing.
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].headers.at("content-type"), "application/json");
  QorGm::FetchServerDateTimeAsync();  // known, not forced: nothing
  run.RunFor(0.2);
  EXPECT_EQ(server.Requests("getServerTime").size(), 2u);
}

TEST_F(ServicesMiscTest, OnIosTheHandshakeWaitsUpToFiveSecondsForTheAdvertisingId) {
  loopback::Server server;
  ASSERT_TRUE(server.Start());
  test::GameRunDef def;
  def.platform = engine::DevicePlatform::IPhone;
  test::GameRun run(install, def);
  // The id request fails, so no id arrives to end the wait early and only the time limit can
  // release the handshake.
  run.advertising().failure = "no id yet";
  QorGm::SetQorGmBaseUrl(server.BaseUrl());
  [[maybe_unused]] QorGm client(QorGmGameSettings{});
  InternetConnectionController::Initialize();
  auto config = std::make_shared<QorGmConfig>(7, "k");
  // With an id already present there would be nothing to wait for, and the timing below would
  // prove nothing.
  ASSERT_FALSE(config->IsAdvertisingIdReceived());
  const double start = run.Now();
  QorGm::Initialize(config);
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("initialize").empty(); }, 10));
  // The lower bound proves that the handshake was held back for the full five seconds, the upper
  // one that it left soon after. The 10 s given to RunUntil is just the limit for giving up.
  EXPECT_GE(run.Now() - start, 5.0);
  EXPECT_LT(run.Now() - start, 5.3);
  EXPECT_EQ(server.Requests("initialize")[0].Field("platform"), "1");
}

TEST_F(ServicesMiscTest, StorePageIsTheStoresAddressForTheId) {
  test::GameRun run(install);
  // GameSettings gives access to the live record, so this assignment is what the store page is
  // built from.
  QorGm::GameSettings().appStoreId = "com.qorvane.airport";
  QorGm::OpenStorePage();
  ASSERT_EQ(run.device().OpenedUrls().size(), 1u);
  EXPECT_EQ(run.device().OpenedUrls()[0], "https://play.google.com/store/apps/details?id=com.qorvane.airport");
  // The id is percent-encoded: & becomes %26 and = becomes %3D. Unencoded, the & would end the id
  // and begin a second query parameter.
  QorGm::GameSettings().appStoreId = "1&x=evil";
  EXPECT_EQ(QorGm::StorePageUrl(), "https://play.google.com/store/apps/details?id=1%26x%3Devil");
}

}  // namespace
}  // namespace airport
