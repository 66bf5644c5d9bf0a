// Session and impression reporting against the loopback server: intervals, queue and keys, ads, pauses, both modes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/routines/CoroutineController.h"
#include "services/ads/AdSessionReporting.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/reports/QorGmReporting.h"
#include "services/reports/QorGmSessionReporting.h"
#include "tests/services/reports/ReportsTestWorld.h"

namespace airport {
namespace {

// Leaves legacyMarketingEnabled out, which the tests expect to act like false: play goes out as
// queued records through updateSessionData, and a confirmation follows. kLegacyMode turns the flag
// on and gets single updateSession posts with counts instead.
constexpr const char* kImpressionMode = R"({"trackProgress":false,"liveTuneEnabled":false})";
constexpr const char* kLegacyMode = R"({"trackProgress":false,"liveTuneEnabled":false,"legacyMarketingEnabled":true})";
// Record keys count in seconds while the server's clock is in milliseconds, so key checks compare
// against 1'700'000'000.
constexpr std::int64_t kServerSeconds = test::kServerClockMs / 1000;

// Dereferences the service pointer, so the game must have been started first. It is looked up on
// every call because some tests build a second run, which has its own service.
QorGmReporting& SessionsReporting() { return *QorGm::Reporting(); }
QorGmSessionReporting& Sessions() { return SessionsReporting().SessionReporting(); }

/// One record of a "sessionData" field.
struct Record {
  // Key of the form "<player>_<seconds>", the seconds being on the server's clock. The
  // confirmation post names records by it.
  std::string k;
  // Whole seconds of play the record covers.
  int d = 0;
  // The impressions as JSON text inside the JSON, so a test has to parse it a second time; "{}"
  // when there were none.
  std::string i;
};

// A missing field, unreadable text or a value without the list gives an empty vector, so callers
// check the size before they index.
std::vector<Record> RecordsOf(const loopback::LoggedRequest& r) {
  std::vector<Record> out;
  // The last argument turns parse exceptions off: bad text, such as the empty string used for a
  // missing field, comes back as a discarded value that is_object() rejects.
  const nlohmann::json data = nlohmann::json::parse(r.Field("sessionData").value_or(""), nullptr, false);
  if (!data.is_object() || !data.contains("impressionDataList")) return out;
  for (const auto& rec : data["impressionDataList"]) out.push_back({rec["k"], rec["d"], rec["i"]});
  return out;
}

/// The Unix seconds of a record key "<player>_<seconds>".
std::int64_t SecondsOf(const std::string& key) { return std::stoll(key.substr(key.find('_') + 1)); }

/// The session endpoints a server saw, in arrival order.
std::vector<std::string> SessionTraffic(const loopback::Server& server) {
  // rfind from position 0 is a prefix test. It lets updateSession, updateSessionData and
  // updateSessionDataSuccess through and drops the handshake and other traffic.
  std::vector<std::string> out;
  for (const loopback::LoggedRequest& r : server.Requests())
    if (r.endpoint.rfind("updateSession", 0) == 0) out.push_back(r.endpoint);
  return out;
}

// Each test makes its own server and run on virtual play time, drives them with RunFor and
// RunUntil, then compares what the server logged with the stored preferences. The server has to be
// started before the run definition is made from it, since that takes the base URL.
class SessionReportingTest : public ::testing::Test {
 protected:
  /// Starts the game and runs until the start-up gate is open (after the handshake when online).
  static void Start(test::GameRun& run) {
    test::StartGame(run);
    // A fatal assertion leaves only this function, not the calling test. The gate also opens
    // offline, so passing here does not mean that a handshake took place; QorGm::IsInitialized()
    // tells that.
    ASSERT_TRUE(run.RunUntil([] { return QorGmControllerBase::IsInitialized(); }, 10));
  }

  // Runs made one after another in a test share this folder, which is how stored preferences reach
  // the second launch.
  test::TempFolder install;
};

// Covers the plain cycle: an interval of about 30 s ends, the queue is posted, the server's answer
// is confirmed with the record keys, and the next interval begins.
TEST_F(SessionReportingTest, SixtySecondsOfPlayGiveTwoRecordsEachConfirmed) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  const std::int64_t player = QorGm::PlayerId();
  run.RunFor(20);
  EXPECT_TRUE(server.Requests("updateSessionData").empty());  // nothing to report at the handshake
  // 20 + 42 = 62 s, past the interval ends near 30 and 60 s and well short of the one near 90.
  run.RunFor(42);

  // The order matters: the first record is confirmed before the second is posted.
  const std::vector<std::string> expected = {"updateSessionData", "updateSessionDataSuccess", "updateSessionData",
                                             "updateSessionDataSuccess"};
  ASSERT_EQ(SessionTraffic(server), expected);
  const std::vector<loopback::LoggedRequest> posts = server.Requests("updateSessionData");
  const std::vector<loopback::LoggedRequest> confirmations = server.Requests("updateSessionDataSuccess");
  std::vector<std::string> keys;
  for (std::size_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(posts[n].secretOk);
    const std::vector<std::string> names = {"clientApiVersion", "secretKey",   "gameId",
                                            "playerId",         "sessionData", "mediation"};
    EXPECT_EQ(posts[n].FieldNames(), names);
    EXPECT_EQ(posts[n].Field("mediation"), "2");
    EXPECT_EQ(posts[n].Field("playerId"), std::to_string(player));
    // An Expect header would make the client hold the body back until the server agrees to take
    // it.
    EXPECT_EQ(posts[n].headers.count("expect"), 0u);
    const std::vector<Record> records = RecordsOf(posts[n]);
    ASSERT_EQ(records.size(), 1u);  // each queue is sent whole; the first left it empty
    EXPECT_EQ(records[0].k.substr(0, records[0].k.find('_')), std::to_string(player));
    // One second of tolerance absorbs the rounding to whole seconds and the frame on which the
    // interval ends.
    EXPECT_NEAR(records[0].d, 30, 1);
    EXPECT_EQ(records[0].i, "{}");
    EXPECT_EQ(confirmations[n].Field("keys"), records[0].k);
    keys.push_back(records[0].k);
  }
  // Keys carry the server's clock: about 30 and 60 s after its handshake time.
  EXPECT_NEAR(static_cast<double>(SecondsOf(keys[0]) - kServerSeconds), 30, 1);
  // With the handshake at 1'700'000'000 the keys end near 1'700'000'030 and 1'700'000'060.
  EXPECT_NEAR(static_cast<double>(SecondsOf(keys[1]) - SecondsOf(keys[0])), 30, 1);
  EXPECT_EQ(server.SessionKeys(), keys);
  EXPECT_EQ(server.DuplicateSessionRecords(), 0);
  // After the confirmation nothing is left in storage for a later launch to send again: no queued
  // record, no unconfirmed key and no play time.
  EXPECT_EQ(run.prefs().GetString("gmSentImpressionData"), "{}");
  EXPECT_EQ(run.prefs().GetString("gmUpdatedSessionDataKeys"), "");
  EXPECT_EQ(run.prefs().GetInt("gmSessionDuration"), 0);
  EXPECT_TRUE(Sessions().IsIntervalRunning());
}

TEST_F(SessionReportingTest, FailedPostKeepsTheQueueAndTheNextReportResendsItWhole) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  // The script holds one reply, so the first post fails and the next one gets the server's normal
  // answer.
  server.Script("updateSessionData", loopback::Reply{500, R"({"ServerReturnCode":-1})", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  // Waits for the client's log line, not for the request: the server sees the post before the
  // client has handled the reply. The limit of 35 s leaves room for the 30 s interval.
  ASSERT_TRUE(
      run.RunUntil([&] { return test::LogHolds(run, "ReportSessionForNewMarketing FAILED!\nresponseCode: 500"); }, 35));
  EXPECT_FALSE(Sessions().IsIntervalRunning());  // stays stopped until a report succeeds
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("RetrySessionData"));
  const std::vector<Record> failed = RecordsOf(server.Requests("updateSessionData")[0]);
  ASSERT_EQ(failed.size(), 1u);

  // Stays well inside the retry delay, so the pause sends the second post and not the retry.
  run.RunFor(3);
  run.sim().Pause();  // a new record joins the queue, which goes whole
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updateSessionDataSuccess").size() == 1; }, 5));
  const std::vector<Record> resent = RecordsOf(server.Requests("updateSessionData")[1]);
  ASSERT_EQ(resent.size(), 2u);
  // A queued record is frozen: the resend has the same key and duration, and the 3 s played since
  // then form a record of their own.
  EXPECT_EQ(resent[0].k, failed[0].k);
  EXPECT_EQ(resent[0].d, failed[0].d);
  EXPECT_NEAR(resent[1].d, 3, 1);
  EXPECT_EQ(server.Requests("updateSessionDataSuccess")[0].Field("keys"), resent[0].k + "," + resent[1].k);
  run.sim().Resume();

  // The retry finds nothing left to send; it stopped the interval, which stays stopped until a
  // later report succeeds.
  EXPECT_TRUE(Sessions().IsIntervalRunning());
  // 3 + 11 = 14 s after the failure, so the retry has run by now.
  run.RunFor(11);
  EXPECT_EQ(server.Requests("updateSessionData").size(), 2u);
  EXPECT_FALSE(Sessions().IsIntervalRunning());
  // Longer than an interval; a running one would have posted by its end.
  run.RunFor(40);
  EXPECT_EQ(server.Requests("updateSessionData").size(), 2u);
  run.sim().Pause();
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updateSessionData").size() == 3; }, 2));
  // The stopwatch ran on while the interval was stopped: 11 + 40 = 51 s since the resume.
  EXPECT_NEAR(RecordsOf(server.Requests("updateSessionData")[2])[0].d, 51, 1);  // no time was lost
  // Gives the reply time to arrive, since the interval restarts on success and not on sending.
  run.RunFor(1);
  EXPECT_TRUE(Sessions().IsIntervalRunning());
}

TEST_F(SessionReportingTest, QueueSurvivesARestart) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  // More failures than the one post expected of the first run, so a further attempt there could
  // not empty the queue.
  for (int n = 0; n < 3; ++n) server.Script("updateSessionData", loopback::Reply{503, "", 0, false});
  ASSERT_TRUE(server.Start());
  std::string key;
  {
    test::GameRun run(install, test::ReportRunDef(server));
    Start(run);
    ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSessionData").empty(); }, 35));
    // Lets the client handle the 503 before the run ends.
    run.RunFor(1);
    const std::vector<Record> queued = RecordsOf(server.Requests("updateSessionData")[0]);
    ASSERT_EQ(queued.size(), 1u);
    key = queued[0].k;
    EXPECT_NE(run.prefs().GetString("gmSentImpressionData").find(key), std::string::npos);
  }
  // Unused failures would otherwise hit the second launch. Clearing the requests as well makes
  // index 0 the second launch's own post.
  server.ClearScripts();
  server.ClearRequests();
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  // The handshake sends the stored queue at once.
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSessionDataSuccess").empty(); }, 5));
  const std::vector<Record> sent = RecordsOf(server.Requests("updateSessionData")[0]);
  ASSERT_EQ(sent.size(), 1u);
  // The record keeps the key made in the first launch; it is not stamped again when sent.
  EXPECT_EQ(sent[0].k, key);
  EXPECT_EQ(server.SessionKeys(), std::vector<std::string>{key});
  EXPECT_EQ(server.Requests("updateSessionDataSuccess")[0].Field("keys"), key);
  EXPECT_EQ(run.prefs().GetString("gmSentImpressionData"), "{}");
}

TEST_F(SessionReportingTest, OfflinePlayIsReportedOnceTheHandshakeSucceeds) {
  // With a pause the time is in the stored total when the connection comes; without one the
  // running stopwatch keeps it for the first interval after the handshake.
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "paused" : "not paused");
    // A folder for each pass, because the fixture's would carry the first pass's preferences into
    // the second.
    test::TempFolder folder;
    loopback::Server server(test::ReportServerDef(kImpressionMode));
    ASSERT_TRUE(server.Start());
    test::GameRunDef def = test::ReportRunDef(server);
    def.network = engine::NetworkReachability::NotReachable;
    test::GameRun run(folder, def);
    Start(run);
    run.RunFor(300);
    if (pause) {
      // Pausing moves the stopwatch's time into the stored total, and resuming starts it from zero
      // again.
      run.sim().Pause();
      run.sim().Resume();
      EXPECT_NEAR(run.prefs().GetInt("gmSessionDuration"), 300, 1);
    }
    run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 5));
    // A stored total is reported right at the handshake, hence 2 s. Time still on the stopwatch
    // waits for a full interval, hence 35 s.
    ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSessionData").empty(); }, pause ? 2 : 35));
    const std::vector<Record> records = RecordsOf(server.Requests("updateSessionData")[0]);
    ASSERT_EQ(records.size(), 1u);
    // Without the pause the record holds 300 s offline, about 1 s until the handshake and the 30 s
    // interval.
    EXPECT_NEAR(records[0].d, pause ? 300 : 331, 2);
  }
}

TEST_F(SessionReportingTest, FullScreenAdsAndPauses) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  run.RunFor(5);
  // An ad stops the stopwatch until AdFinished(), so time spent watching does not count as play.
  SessionsReporting().AdStarted();  // reports at once
  EXPECT_FALSE(Sessions().IsStopwatchRunning());
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updateSessionData").size() == 1; }, 2));
  EXPECT_NEAR(RecordsOf(server.Requests("updateSessionData")[0])[0].d, 5, 1);
  run.sim().Pause();  // during the ad: ignored
  run.sim().Resume();
  run.RunFor(1);
  EXPECT_FALSE(Sessions().IsStopwatchRunning());
  SessionsReporting().AdFinished();
  EXPECT_TRUE(Sessions().IsStopwatchRunning());
  run.RunFor(4);
  // Two pauses in a row report once: the second finds the stopwatch stopped.
  run.sim().Pause();
  run.sim().Pause();
  // Leaves time for a wrongly sent third post to arrive before the count is checked.
  run.RunFor(2);
  ASSERT_EQ(server.Requests("updateSessionData").size(), 2u);
  // 4 and not 5: the second that passed during the ad is left out.
  EXPECT_NEAR(RecordsOf(server.Requests("updateSessionData")[1])[0].d, 4, 1);
  EXPECT_FALSE(test::LogHolds(run, "Task Is Already Running!"));
}

TEST_F(SessionReportingTest, ImpressionsAggregateByNetworkAndUnit) {
  test::GameRun run(install);  // offline: nothing leaves, everything accumulates
  Start(run);
  ImpressionData banner;
  banner.n = "ironSource";
  banner.f = "banner";
  banner.c = 1;
  banner.r = 1.5;
  // The two overloads do different work: the one with data adds to the list alone, the one with a
  // format also raises the format's counter. That is why BannerCount() is 10 after 20 calls.
  for (int n = 0; n < 10; ++n) {
    SessionsReporting().SaveAdWatched(banner);
    SessionsReporting().SaveAdWatched(AdFormat::Banner);
  }
  // Refused with an error and adds no entry, as the stored text below shows.
  SessionsReporting().SaveAdWatched(AdFormat::None);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Enter a valid AdFormat! Current AdFormat: None"));
  SessionsReporting().UpdateEstimatedAdRevenue(15, AdFormat::Banner);
  EXPECT_TRUE(test::LogHolds(run, "Can not update estimated ad revenues because legacy marketing is not enabled!"));
  EXPECT_EQ(Sessions().EstimatedBannerRevenue(), 0);
  EXPECT_EQ(Sessions().BannerCount(), 10);
  // Views with the same network and unit merge, in order of first view: c reaches 10 and r reaches
  // 10 × 1.5 = 15. A view reported by format alone has the text "NaN" as its network and no
  // revenue.
  EXPECT_EQ(run.prefs().GetString("gmRawImpressionData"),
            R"({"impressionDataList":[{"g":"","n":"ironSource","f":"banner","c":10,"r":15},)"
            R"({"g":"","n":"NaN","f":"banner","c":10,"r":0}]})");
}

TEST_F(SessionReportingTest, TheAdsLayerReachesTheReportingThroughItsBinding) {
  test::GameRun run(install);
  // Nothing is bound before the game starts, so the ads layer has to expect null.
  EXPECT_EQ(QorAdSessionReporting::Get(), nullptr);
  Start(run);
  AdSessionReporting* ads = QorAdSessionReporting::Get();
  ASSERT_NE(ads, nullptr);
  AdSessionImpression impression;
  impression.AdNetwork = "unityadvancedbidding";
  impression.AdUnitFormat = "rewarded_video";
  impression.AdRevenue = 125.5;
  // Network and unit names pass through the binding unchanged. This call leaves the rewarded
  // counter alone; the next one raises it to 1.
  ads->SaveAdWatched(impression);
  ads->SaveAdWatched(AdFormat::RewardedVideo);
  EXPECT_EQ(Sessions().RewardedCount(), 1);
  EXPECT_EQ(run.prefs().GetString("gmRawImpressionData"),
            R"({"impressionDataList":[{"g":"","n":"unityadvancedbidding","f":"rewarded_video","c":1,"r":125.5},)"
            R"({"g":"","n":"NaN","f":"rewarded_video","c":1,"r":0}]})");
  ads->AdStarted();
  EXPECT_TRUE(Sessions().IsAdOnProgress());
  ads->AdFinished();
  EXPECT_FALSE(Sessions().IsAdOnProgress());
  // The run's end unbinds it.
  test::GameRun::ResetStatics();
  EXPECT_EQ(QorAdSessionReporting::Get(), nullptr);
}

TEST_F(SessionReportingTest, RecordCarriesTheImpressionsAsAStringAndRawDataIsCleared) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  // A report needs at least one second of play.
  run.RunFor(2);
  SessionsReporting().SaveAdWatched(AdFormat::RewardedVideo);
  // Read before AdStarted(), because making the record clears the raw data.
  const std::string raw = run.prefs().GetString("gmRawImpressionData");
  SessionsReporting().AdStarted();
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSessionData").empty(); }, 2));
  const std::vector<Record> records = RecordsOf(server.Requests("updateSessionData")[0]);
  ASSERT_EQ(records.size(), 1u);
  // The stored text travels unchanged as a string value.
  EXPECT_EQ(records[0].i, raw);
  EXPECT_EQ(nlohmann::json::parse(records[0].i)["impressionDataList"][0]["f"], "rewarded_video");
  EXPECT_EQ(run.prefs().GetString("gmRawImpressionData"), "{}");
  EXPECT_TRUE(Sessions().Impressions().empty());
}

TEST_F(SessionReportingTest, TheFirstViewOfALaunchReplacesUnqueuedImpressionsOfTheLastOne) {
  // Raw impressions live in memory; the stored text is only a mirror, rewritten from the empty
  // collection of a new launch.
  {
    test::GameRun run(install);
    Start(run);
    SessionsReporting().SaveAdWatched(AdFormat::Banner);
  }
  test::GameRun run(install);
  Start(run);
  // Starting alone does not touch the old text; the first view of the launch overwrites it, and
  // the banner entry is gone.
  EXPECT_NE(run.prefs().GetString("gmRawImpressionData").find("banner"), std::string::npos);
  SessionsReporting().SaveAdWatched(AdFormat::Interstitial);
  EXPECT_EQ(run.prefs().GetString("gmRawImpressionData"),
            R"({"impressionDataList":[{"g":"","n":"NaN","f":"interstitial","c":1,"r":0}]})");
}

TEST_F(SessionReportingTest, ConfirmationFailureKeepsTheKeysAndRetriesAfterTenSeconds) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  // The record itself is accepted; just its first confirmation fails.
  server.Script("updateSessionDataSuccess", loopback::Reply{500, "", 0, false});
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  run.RunFor(2);
  SessionsReporting().AdStarted();
  ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "NotifyServer FAILED!"); }, 3));
  const double failedAt = run.Now();
  const std::string key = RecordsOf(server.Requests("updateSessionData")[0])[0].k;
  // The key stays stored until a confirmation succeeds, so the retry can name the same record.
  EXPECT_EQ(run.prefs().GetString("gmUpdatedSessionDataKeys"), key);
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updateSessionDataSuccess").size() == 2; }, 12));
  EXPECT_NEAR(run.Now() - failedAt, 10, 0.2);
  // The server logs the request before the client has handled the reply, so the clearing is waited
  // for separately.
  ASSERT_TRUE(run.RunUntil([&] { return run.prefs().GetString("gmUpdatedSessionDataKeys").empty(); }, 2));
  EXPECT_EQ(server.Requests("updateSessionDataSuccess")[1].Field("keys"), key);
}

// Keys have a resolution of one second, so a second record within the same second takes the next
// one. With a first report 1.06 s after the handshake and a second near 1.8 s, both fall into
// 1'700'000'001 and the second key ends in 1'700'000'002.
TEST_F(SessionReportingTest, TwoRecordsInOneSecondGetDistinctKeys) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  double handshakeAt = -1;
  // Connected before Start(), or the handshake would be missed. The server's clock stands at a
  // whole second then, so the fraction of time since the handshake is also the fraction of its
  // current second.
  engine::ScopedConnection handler =
      QorGm::StatusChanged.Add(engine::World::CurrentOwner(), [&](InitializationStatus s) {
        if (s == InitializationStatus::Initialized) handshakeAt = run.Now();
      });
  Start(run);
  // Early in a second of the server's clock, two reports well within it.
  ASSERT_TRUE(run.RunUntil(
      [&] {
        // Subtracting the whole part leaves the fraction. The window from 0.05 to 0.12 leaves room
        // for the 0.7 s of play before the second ends.
        const double into = run.Now() - handshakeAt;
        return into - static_cast<double>(static_cast<long>(into)) > 0.05 &&
               into - static_cast<double>(static_cast<long>(into)) < 0.12 && into > 1;
      },
      3));
  SessionsReporting().AdStarted();
  // The first report must be finished, since the second one is to start a post of its own.
  ASSERT_TRUE(run.RunUntil([&] { return !Sessions().IsSessionDataUpdateInProgress(); }, 1));
  SessionsReporting().AdFinished();
  run.RunFor(0.7);  // rounds to a whole second of play
  run.sim().Pause();
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updateSessionData").size() == 2; }, 1));
  const std::string first = RecordsOf(server.Requests("updateSessionData")[0])[0].k;
  const std::string second = RecordsOf(server.Requests("updateSessionData")[1])[0].k;
  EXPECT_EQ(SecondsOf(second), SecondsOf(first) + 1);
  EXPECT_EQ(server.SessionKeys().size(), 2u);
}

TEST_F(SessionReportingTest, LegacyModeSendsCountsAndEstimatesWithoutWaiting) {
  loopback::Server server(test::ReportServerDef(kLegacyMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  // A duration of zero is refused with an error and sends nothing.
  Sessions().ReportSession(0, false);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Duration can NOT be lower than 1!"));
  SessionsReporting().SaveAdWatched(AdFormat::Interstitial);
  SessionsReporting().SaveAdWatched(AdFormat::Interstitial);
  SessionsReporting().SaveAdWatched(AdFormat::RewardedVideo);
  for (int n = 0; n < 3; ++n) SessionsReporting().SaveAdWatched(AdFormat::Banner);
  // Estimates lose their fraction when sent: 12.9 goes out as 12 and 40.5 as 40. The 99 for
  // AdFormat::None shows up in no field.
  SessionsReporting().UpdateEstimatedAdRevenue(12.9, AdFormat::Interstitial);
  SessionsReporting().UpdateEstimatedAdRevenue(40.5, AdFormat::RewardedVideo);
  SessionsReporting().UpdateEstimatedAdRevenue(99, AdFormat::None);
  run.RunFor(10);
  EXPECT_TRUE(server.Requests("updateSession").empty());
  run.sim().Pause();
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSession").empty(); }, 2));
  const loopback::LoggedRequest post = server.Requests("updateSession")[0];
  EXPECT_TRUE(post.secretOk);
  // Taken from the post after a check with tolerance, so that the complete field list can then be
  // compared exactly, order included.
  const std::string duration = post.Field("duration").value_or("");
  EXPECT_NEAR(std::stoi(duration), 10, 1);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"playerId", std::to_string(QorGm::PlayerId())},
      {"duration", duration},
      {"rewardedWatched", "1"},
      {"interstitialWatched", "2"},
      {"bannerWatched", "3"},
      {"estBannerRevenue", "0"},
      {"estInterstitialRevenue", "12"},
      {"estRewardedRevenue", "40"},
  };
  EXPECT_EQ(test::BodyFields(post), expected);
  // Cleared without waiting for the reply; no interval runs in legacy mode.
  EXPECT_EQ(Sessions().InterstitialCount(), 0);
  EXPECT_EQ(Sessions().EstimatedRewardedRevenue(), 0);
  EXPECT_EQ(run.prefs().GetString("gmRawImpressionData"), "{}");
  EXPECT_EQ(run.prefs().GetInt("gmSessionDuration"), 0);
  run.sim().Resume();
  // Longer than a 30 s interval, to show that play alone triggers no report in this mode.
  run.RunFor(35);
  EXPECT_EQ(server.Requests("updateSession").size(), 1u);
  EXPECT_TRUE(server.Requests("updateSessionData").empty());
  EXPECT_FALSE(Sessions().IsIntervalRunning());
}

TEST_F(SessionReportingTest, IntervalStandsStillWhileTheGameIsPausedByTimeScale) {
  loopback::Server server(test::ReportServerDef(kImpressionMode));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  Start(run);
  run.RunFor(10);
  run.sim().SetTimeScale(0);
  // Longer than the 20 s the interval has left, so it would post here if it followed real time.
  run.RunFor(40);
  EXPECT_TRUE(server.Requests("updateSessionData").empty());
  run.sim().SetTimeScale(1);
  // The interval resumes with about 20 s to go.
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updateSessionData").empty(); }, 25));
  // The stopwatch is real time: the record holds the frozen stretch too.
  EXPECT_NEAR(RecordsOf(server.Requests("updateSessionData")[0])[0].d, 70, 2);
}

}  // namespace
}  // namespace airport
