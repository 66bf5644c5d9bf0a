// Attribute reports against the loopback server: attribution, advertiser id, A/B test membership, push token.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/reports/QorGmReporting.h"
#include "tests/services/reports/ReportsTestWorld.h"

namespace airport {
namespace {

// Checks four player reports, each posted by QorGmReporting to a loopback server: attribution,
// advertising id, A/B test membership and push token. QorGmConfig holds the values to send and the
// flags saying that they were accepted; those flags hold back repeats. Opening the start-up gate
// and completing the handshake are separate steps, and the tests use an unreachable network to get
// between them. Scripted replies are used up one per request, after which the server accepts, so a
// test can reject first and watch for the retry.
constexpr const char* kConversion = R"({"af_status":"Non-organic","media_source":"facebook"})";
constexpr const char* kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// Looked up at each call, since a test may build a second run after the first has ended. Call it
// once the game has started, as the pointer is dereferenced at once.
QorGmReporting& Reporting() { return *QorGm::Reporting(); }
QorGmConfig& Config() { return *QorGm::Config(); }

// Keeps one install folder per test, so two runs inside a test share their stored preferences
// while different tests do not.
class AttributeReportsTest : public ::testing::Test {
 protected:
  /// Starts the game and runs until the start-up gate is open.
  static void Start(test::GameRun& run) {
    test::StartGame(run);
    // The gate also opens without a network, so passing this does not mean that the handshake has
    // succeeded; QorGm::IsInitialized tells that.
    ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10));
  }

  test::TempFolder install;
};

TEST_F(AttributeReportsTest, AttributionIsSentOnceTheHandshakeSucceedsAndNotAgainAfterAcceptance) {
  loopback::Server server(test::ReportServerDef());
  // The ad group comes as a number and the creative is left out, to check the conversion to text
  // and that a missing field keeps its old value.
  server.Script(
      "updatePlayerAppsFlyerAttributes",
      loopback::Reply{200, R"({"ServerReturnCode":0,"refSource":"facebook","refCampaign":"spring","refAdGroup":7})", 0,
                      false});
  ASSERT_TRUE(server.Start());
  test::GameRunDef def = test::ReportRunDef(server);
  def.network = engine::NetworkReachability::NotReachable;
  {
    // The block ends this run before the second one opens the same folder.
    test::GameRun run(install, def);
    Start(run);  // offline: the gate opens with the defaults
    Config().SetConversionData(kConversion);
    Config().SetRefCreative("kept");
    Reporting().UpdatePlayerAttribution();  // too early: refused, not retried
    run.RunFor(1);
    EXPECT_TRUE(test::LogHolds(run, "Qorvane GM is NOT initialized yet!"));
    // The attribution connector asks once the handshake has succeeded.
    QorGm::DoAfterInitialized([] { Reporting().UpdatePlayerAttribution(); });
    // Longer than the ten-second retry interval, so a retry of the refused call would have had
    // time to start.
    run.RunFor(12);
    EXPECT_TRUE(server.Requests("updatePlayerAppsFlyerAttributes").empty());

    // Once the network is back the handshake goes through, which releases the call queued with
    // DoAfterInitialized.
    run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(run.RunUntil([] { return QorGm::Config()->IsAttributionUpdated(); }, 10));
    const std::vector<loopback::LoggedRequest> posts = server.Requests("updatePlayerAppsFlyerAttributes");
    // Exactly one post: the queued call sent it, and the refused one added nothing.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].secretOk);
    const std::vector<std::pair<std::string, std::string>> expected = {{"playerId", std::to_string(QorGm::PlayerId())},
                                                                       {"conversionData", kConversion}};
    EXPECT_EQ(test::BodyFields(posts[0]), expected);
    EXPECT_EQ(posts[0].headers.count("expect"), 0u);
    EXPECT_EQ(Config().RefSource(), "facebook");
    EXPECT_EQ(Config().RefCampaign(), "spring");
    EXPECT_EQ(Config().RefAdGroup(), "7");
    EXPECT_EQ(Config().RefCreative(), "kept");  // not in the reply
    ASSERT_TRUE(QorGmReporting::AppsFlyerAttributionParameters().has_value());
    EXPECT_TRUE(QorGmReporting::AppsFlyerAttributionParameters()->contains("refCampaign"));

    Reporting().UpdatePlayerAttribution();
    run.RunFor(2);
    EXPECT_TRUE(test::LogHolds(run, "Player Attribution data is ALREADY updated!"));
    EXPECT_EQ(server.Requests("updatePlayerAppsFlyerAttributes").size(), 1u);
  }
  // The sent flag lasts across runs.
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  Reporting().UpdatePlayerAttribution();
  run.RunFor(2);
  EXPECT_TRUE(test::LogHolds(run, "Player Attribution data is ALREADY updated!"));
  // The same server serves both runs, so its log still holds the first run's post and the count
  // must stay at 1.
  EXPECT_EQ(server.Requests("updatePlayerAppsFlyerAttributes").size(), 1u);
}

TEST_F(AttributeReportsTest, RejectedAttributionIsRetriedEveryTenSeconds) {
  loopback::Server server(test::ReportServerDef());
  // A 200 whose code is not 0 is a failure for this report.
  server.Script("updatePlayerAppsFlyerAttributes", loopback::Reply{200, R"({"ServerReturnCode":1})", 0, false});
  // The two scripted failures cover a refusing code and a failing status; the third request gets
  // the server's normal, accepting reply.
  server.Script("updatePlayerAppsFlyerAttributes", loopback::Reply{502, "", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  Config().SetConversionData(kConversion);
  Config().SetRefCampaign("old");
  Reporting().UpdatePlayerAttribution();
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerAppsFlyerAttributes").size() == 1; }, 3));
  const double first = run.Now();
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerAppsFlyerAttributes").size() == 2; }, 12));
  // The tolerance leaves room for frame steps and the round trip around the ten seconds.
  EXPECT_NEAR(run.Now() - first, 10, 0.3);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::Config()->IsAttributionUpdated(); }, 12));
  EXPECT_EQ(server.Requests("updatePlayerAppsFlyerAttributes").size(), 3u);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "UpdatePlayerAppsFlyerAttribution FAILED!\nresponseCode: 200"));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "UpdatePlayerAppsFlyerAttribution FAILED!\nresponseCode: 502"));
  EXPECT_EQ(Config().RefCampaign(), "old");  // the accepting reply had no campaign
}

// Nothing has set conversion data in this fresh folder, so the report stops before it posts.
TEST_F(AttributeReportsTest, EmptyConversionDataSendsNothing) {
  loopback::Server server(test::ReportServerDef());
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  Reporting().UpdatePlayerAttribution();
  run.RunFor(2);
  EXPECT_TRUE(test::LogHolds(run, "Conversion Data is EMPTY!"));
  EXPECT_TRUE(server.Requests("updatePlayerAppsFlyerAttributes").empty());
}

TEST_F(AttributeReportsTest, AdvertisingIdReceivedInTheFirstSessionIsSentUntilAccepted) {
  loopback::Server server(test::ReportServerDef());
  server.Script("updatePlayerAdvertiserId", loopback::Reply{500, "", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRunDef def = test::ReportRunDef(server);
  // The device reports the opted-out id, so the handshake omits the field and the id received
  // later still has to be sent.
  def.advertisingId = std::string(QorGmConfig::OptedOutAdvertisingId);  // none at the handshake
  test::GameRun run(install, def);
  Start(run);
  EXPECT_FALSE(server.Requests("initialize")[0].Field("advertiserId").has_value());
  Config().OnAdvertisingIdReceived(kAdvertisingId, true);
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerAdvertiserId").size() == 1; }, 2));
  const double first = run.Now();
  EXPECT_EQ(test::BodyFields(server.Requests("updatePlayerAdvertiserId")[0]),
            (std::vector<std::pair<std::string, std::string>>{{"playerId", std::to_string(QorGm::PlayerId())},
                                                              {"advertiserId", kAdvertisingId}}));
  ASSERT_TRUE(run.RunUntil([] { return QorGm::Config()->IsAdvertisingIdUpdated(); }, 12));
  EXPECT_NEAR(run.Now() - first, 10, 0.3);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Player Advertising Id could NOT be updated! Retrying..."));
  // One refused and one accepted; the flag set by the second ends the retries.
  EXPECT_EQ(server.Requests("updatePlayerAdvertiserId").size(), 2u);
}

TEST_F(AttributeReportsTest, AdvertisingIdsThatAreNotSent) {
  loopback::Server server(test::ReportServerDef());
  ASSERT_TRUE(server.Start());
  {
    // Sent with the handshake: the gate's step finds it sent.
    test::GameRun run(install, test::ReportRunDef(server));
    Start(run);
    run.RunFor(1);
    EXPECT_TRUE(test::LogHolds(run, "Advertising Id is ALREADY Sent!"));
    // The all-zero id is never sent, whatever announces it.
    Config().SetAdvertisingId(QorGmConfig::OptedOutAdvertisingId);
    // Raising the event directly bypasses OnAdvertisingIdReceived, so the check has to hold in the
    // sending step itself.
    QorGmConfig::AdvertisingIdReceived.Raise();
    run.RunFor(2);
  }
  // A later session does not send a newly received id.
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  Config().OnAdvertisingIdReceived("5f1e0000-0000-4000-8000-000000000001", true);
  run.RunFor(2);
  EXPECT_TRUE(test::LogHolds(run, "Not First Session, Skip Advertiser Id Update"));
  // Covers both runs, because the server and its log outlive the first.
  EXPECT_TRUE(server.Requests("updatePlayerAdvertiserId").empty());
}

TEST_F(AttributeReportsTest, AbTestMembershipReportsItsStatusAndIsNotRetried) {
  loopback::Server server(test::ReportServerDef());
  server.Script("updatePlayerAbTestAttributes", loopback::Reply{200, R"({"ServerReturnCode":3})", 0, false});
  server.Script("updatePlayerAbTestAttributes", loopback::Reply{500, "", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRunDef def = test::ReportRunDef(server);
  def.network = engine::NetworkReachability::NotReachable;
  test::GameRun run(install, def);
  Start(run);
  std::vector<bool> results;
  // This call is dropped, not queued: its callback stays silent after the handshake too, or the
  // results below would hold an extra entry.
  Reporting().UpdateAbTestAttributes(4, 2, [&](bool ok) { results.push_back(ok); });
  run.RunFor(2);
  EXPECT_TRUE(results.empty());  // before the handshake: no post and no callback
  EXPECT_TRUE(test::LogHolds(run, "[UpdateAbTestAttributesCoroutine]: Qorvane GM is NOT initialized yet!"));

  run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 5));
  Reporting().UpdateAbTestAttributes(4, 2, [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(run.RunUntil([&] { return results.size() == 1; }, 3));
  Reporting().UpdateAbTestAttributes(0, 0, [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(run.RunUntil([&] { return results.size() == 2; }, 3));
  // Gives a ten-second retry of the failed second post time to appear; the count of two posts
  // shows that there is none.
  run.RunFor(12);
  // Only the HTTP status counts: a 200 with a non-zero code is a success.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  const std::vector<loopback::LoggedRequest> posts = server.Requests("updatePlayerAbTestAttributes");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].Field("abTestId"), "4");
  EXPECT_EQ(posts[0].Field("abTestGroup"), "2");
  // Zero is passed on as a real test id, not taken for a missing value.
  EXPECT_EQ(posts[1].Field("abTestId"), "0");
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "AB Test update FAILED!"));
}

TEST_F(AttributeReportsTest, PushTokenIsSentOnceAfterTheHandshake) {
  loopback::Server server(test::ReportServerDef());
  // Unlike the A/B test report, this one reads the code in the body: -1 counts as a failure
  // despite the 200 and leads to another post.
  server.Script("updatePlayerPushAttributes", loopback::Reply{200, R"({"ServerReturnCode":-1})", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRunDef def = test::ReportRunDef(server);
  def.network = engine::NetworkReachability::NotReachable;
  test::GameRun run(install, def);
  Start(run);
  // Made before the handshake, yet not lost: the token goes out once the network is back, with no
  // second call.
  Reporting().UpdatePushToken("push-token-1", std::string("device-7"));
  run.RunFor(2);
  EXPECT_TRUE(server.Requests("updatePlayerPushAttributes").empty());
  run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The limit has to cover the wait for the handshake, the refused post and the ten seconds or so
  // before the next.
  ASSERT_TRUE(run.RunUntil([] { return QorGm::Config()->IsPushTokenSent(); }, 15));
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Push Attributes Update FAILED!"));
  const std::vector<loopback::LoggedRequest> posts = server.Requests("updatePlayerPushAttributes");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].Field("pushToken"), "push-token-1");
  Reporting().UpdatePushToken("");
  run.RunFor(1);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Push token can NOT be empty"));
  // A different token is held back as well, because the flag records that a token was sent, not
  // which one.
  Reporting().UpdatePushToken("push-token-2");
  run.RunFor(2);
  EXPECT_TRUE(test::LogHolds(run, "[UpdatePushTokenRoutine]: PushToken is ALREADY updated!"));
  EXPECT_EQ(server.Requests("updatePlayerPushAttributes").size(), 2u);
}

}  // namespace
}  // namespace airport
