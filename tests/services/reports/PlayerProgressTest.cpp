// Level-progress reporting against the loopback server: steps, merges, the stored queue, failed sends and retries.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/routines/CoroutineController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "tests/services/reports/ReportsTestWorld.h"

namespace airport {
namespace {

constexpr const char* kTrackOn = R"({"trackProgress":true,"liveTuneEnabled":false})";
constexpr const char* kTrackOff = R"({"trackProgress":false,"liveTuneEnabled":false})";

QorGmPlayerProgress& Progress() { return *QorGm::PlayerProgress(); }

/// The "progress" field of a post, parsed.
nlohmann::json ProgressOf(const loopback::LoggedRequest& r) {
  return nlohmann::json::parse(r.Field("progress").value_or("null"), nullptr, false);
}

class PlayerProgressTest : public ::testing::Test {
 protected:
  test::TempFolder install;
};

TEST(PlayerProgressNameTest, LevelStepNamesHaveAtLeastThreeDigits) {
  const std::vector<std::pair<int, std::string>> cases = {{1, "L001"}, {42, "L042"}, {999, "L999"}, {1000, "L1000"}};
  for (const auto& [level, name] : cases) EXPECT_EQ(QorGmPlayerProgress::LevelStepName(level), name);
}

TEST(PlayerProgressRecordTest, FoldingRoundsHalfToEvenAndAddsThePresetEachTime) {
  engine::test::SimWorld sim;
  PlayerProgress step("L001", 2.5f);
  sim.RunFor(10.5, 2.0);  // frames of half a second: 10.5 s exactly
  step.SaveDuration();
  EXPECT_EQ(step.stepDuration, 10 + 2);  // 10.5 and 2.5 both round to even
  EXPECT_FALSE(step.IsRunning());
  step.Resume();
  sim.RunFor(3.5, 2.0);
  step.Finalize(2);
  EXPECT_EQ(step.stepDuration, 12 + 4 + 2);
  EXPECT_EQ(step.status, 2);
  EXPECT_EQ(step.stepCount, 1);
  EXPECT_EQ(step.Key(), "L0012");
}

TEST_F(PlayerProgressTest, FirstLevelStartStopsGameStartAndTheSendCarriesBoth) {
  loopback::Server server(test::ReportServerDef(kTrackOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  test::StartGame(run);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
  run.RunFor(3);

  Progress().StartProgress();  // level 1 from the store's default
  EXPECT_EQ(run.prefs().GetInt("gmProgressGameStart"), 1);
  run.RunFor(5);
  Progress().StopProgress(1);
  EXPECT_EQ(run.prefs().GetInt("gmProgressLevel"), 2);
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerProgress").size() == 2; }, 10));
  run.RunFor(0.5);

  const std::vector<loopback::LoggedRequest> posts = server.Requests("updatePlayerProgress");
  // GameStart went alone when the level started; the level went once it stopped.
  const nlohmann::json first = ProgressOf(posts[0]);
  ASSERT_TRUE(first.is_array());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["stepName"], "GameStart");
  EXPECT_EQ(first[0]["status"], 1);
  EXPECT_EQ(first[0]["stepCount"], 1);
  EXPECT_EQ(posts[1].Field("progress"), R"([{"stepName":"L001","stepCount":1,"stepDuration":5,"status":1}])");
  EXPECT_TRUE(posts[1].secretOk);
  const std::vector<std::string> names = {"clientApiVersion", "secretKey", "gameId", "playerId", "progress"};
  EXPECT_EQ(posts[1].FieldNames(), names);
  EXPECT_EQ(posts[1].Field("playerId"), std::to_string(QorGm::PlayerId()));
  EXPECT_EQ(posts[1].headers.count("expect"), 0u);
  EXPECT_EQ(posts[1].headers.count("transfer-encoding"), 0u);
  EXPECT_FALSE(run.prefs().HasKey("gmPlayerProgress"));
  EXPECT_EQ(Progress().FinalizedProgress().Count(), 0);

  // GameStart is measured once per install.
  Progress().StartProgress();
  EXPECT_EQ(test::LogCount(run, "Progress Started: GameStart"), 1);
}

TEST_F(PlayerProgressTest, FailedPostIsRetriedAfterTenSecondsWithTheMergedRecord) {
  loopback::Server server(test::ReportServerDef(kTrackOn));
  loopback::Reply rejected;
  rejected.body = R"({"ServerReturnCode":-1})";
  rejected.delayMs = 2500;  // long enough for a second stop to arrive while the send is in flight
  server.Script("updatePlayerProgress", rejected);
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  ASSERT_TRUE(run.prefs().SetInt("gmProgressGameStart", 1));
  test::StartGame(run);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));

  Progress().StartProgress(3);
  run.RunFor(4);
  Progress().StopProgress(3, 1);
  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerProgress").size() == 1; }, 5));
  Progress().StartProgress(3);
  run.RunFor(1);
  Progress().StopProgress(3, 1);  // the send is still waiting for its reply
  ASSERT_EQ(Progress().WaitingToBeSent().size(), 1u);

  ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "UpdatePlayerProgress REJECTED! responseCode: 200"); }, 5));
  const double rejectedAt = run.Now();
  // Kept in the store, merged with the stop that waited: one record of two runs.
  EXPECT_TRUE(run.prefs().HasKey("gmPlayerProgress"));
  ASSERT_EQ(Progress().FinalizedProgress().Count(), 1);
  const PlayerProgress& merged = Progress().FinalizedProgress()["L0031"];
  EXPECT_EQ(merged.stepCount, 2);
  EXPECT_EQ(merged.stepDuration, 5);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("gmRetrySendProgress"));

  ASSERT_TRUE(run.RunUntil([&] { return server.Requests("updatePlayerProgress").size() == 2; }, 15));
  EXPECT_NEAR(run.Now() - rejectedAt, 10.0, 0.2);
  EXPECT_EQ(server.Requests("updatePlayerProgress")[1].Field("progress"),
            R"([{"stepName":"L003","stepCount":2,"stepDuration":5,"status":1}])");
  ASSERT_TRUE(run.RunUntil([&] { return !run.prefs().HasKey("gmPlayerProgress"); }, 3));
  EXPECT_EQ(Progress().FinalizedProgress().Count(), 0);
}

TEST_F(PlayerProgressTest, TransportFailuresKeepTheQueueRepliesOtherThanMinusOneDropIt) {
  // The server's code decides, not the HTTP status: -1 or no readable object keeps the queue;
  // any other object is taken as accepted (a code of 1, none, even HTTP 500) and the queue goes.
  struct Case {
    const char* name;
    loopback::Reply reply;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"code -1 as text", {200, R"({"ServerReturnCode":"-1"})", 0, false}, true},
      {"no object", {200, "not json", 0, false}, true},
      {"dropped connection", {200, "", 0, true}, true},
      {"code that is no number", {200, R"({"ServerReturnCode":"x"})", 0, false}, true},
      {"code 1", {200, R"({"ServerReturnCode":1})", 0, false}, false},
      {"no code", {200, R"({"ok":true})", 0, false}, false},
      {"HTTP 500 with code 0", {500, R"({"ServerReturnCode":0})", 0, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    loopback::Server server(test::ReportServerDef(kTrackOn));
    server.Script("updatePlayerProgress", c.reply);
    ASSERT_TRUE(server.Start());
    test::GameRun run(folder, test::ReportRunDef(server));
    ASSERT_TRUE(run.prefs().SetInt("gmProgressGameStart", 1));
    test::StartGame(run);
    ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
    Progress().StartProgress(1);
    run.RunFor(1);
    Progress().StopProgress(1, 0);
    ASSERT_TRUE(run.RunUntil([&] { return !CoroutineController::IsCoroutineRunning("gmSendProgress"); }, 5));
    EXPECT_EQ(Progress().FinalizedProgress().Count(), c.kept ? 1 : 0);
    EXPECT_EQ(run.prefs().HasKey("gmPlayerProgress"), c.kept);
    EXPECT_EQ(CoroutineController::IsCoroutineRunning("gmRetrySendProgress"), c.kept);
    if (c.reply.status == 500) {
      EXPECT_TRUE(test::LogHolds(run, "UpdatePlayerProgress REJECTED! responseCode: 500"));
    }
  }
}

TEST_F(PlayerProgressTest, ServerSwitchOffDiscardsEverything) {
  loopback::Server server(test::ReportServerDef(kTrackOff));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  test::StartGame(run);
  ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
  run.RunFor(1);
  Progress().StartProgress(1);  // stops GameStart: a send that finds the switch off
  run.RunFor(1);
  EXPECT_TRUE(test::LogHolds(run, "Player Progress is disabled in GM. Please enable it."));
  // The running level went with the rest, so its stop finds nothing and the level stays.
  EXPECT_EQ(Progress().NonFinalizedProgress().Count(), 0);
  Progress().StopProgress(1, 1);
  EXPECT_TRUE(test::LogHolds(run, "[StopProgress]: Player progress with key L001 does NOT exist!"));
  EXPECT_EQ(run.prefs().GetInt("gmProgressLevel", 1), 1);
  EXPECT_FALSE(run.prefs().HasKey("gmPlayerProgress"));
  EXPECT_TRUE(server.Requests("updatePlayerProgress").empty());
}

TEST_F(PlayerProgressTest, StatusesAndRepeatedStarts) {
  test::GameRun run(install);  // offline: sends are deferred, the queue is stored
  ASSERT_TRUE(run.prefs().SetInt("gmProgressGameStart", 1));
  test::StartGame(run);
  run.RunFor(1);

  Progress().StartProgress(4);
  Progress().StopProgress(4, 3);
  Progress().StopProgress(4, -1);
  EXPECT_EQ(test::LogCount(run, "Stop progress could not be initiated."), 2);
  EXPECT_TRUE(Progress().NonFinalizedProgress().ContainsKey("L004"));

  Progress().StartProgress(4);
  EXPECT_TRUE(test::LogHolds(run, "Same progress with key: L004is ALREADY being tracked!"));
  EXPECT_EQ(Progress().NonFinalizedProgress().Count(), 1);

  Progress().StopProgress(4, 2);  // sent as 0, the level still advances
  EXPECT_EQ(run.prefs().GetInt("gmProgressLevel", 1), 2);
  EXPECT_EQ(Progress().FinalizedProgress()["L0040"].status, 0);
  Progress().StartProgress(5);
  Progress().StopProgress(5, 0);  // failed: no advance, and the step is no longer running
  EXPECT_EQ(run.prefs().GetInt("gmProgressLevel", 1), 2);
  EXPECT_FALSE(Progress().NonFinalizedProgress().ContainsKey("L005"));
  Progress().StartProgress(0);
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Level can NOT be lower than 1!"));
  Progress().StartProgress(std::string());
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Progress can not be started, name is empty or null"));

  // Both stops came in one frame: the second waited for the first's send, which was deferred; the
  // stored queue holds both.
  run.RunFor(1);
  EXPECT_TRUE(test::LogHolds(run, "QorGm is NOT Initialized yet!"));
  PlayerProgressDictionary stored;
  ASSERT_TRUE(stored.ReadJson(run.prefs().GetString("gmPlayerProgress")));
  EXPECT_TRUE(stored.ContainsKey("L0040"));
  EXPECT_TRUE(stored.ContainsKey("L0050"));
}

TEST_F(PlayerProgressTest, QueueStoredOfflineIsSentAfterTheFirstHandshakeOfALaterRun) {
  loopback::Server server(test::ReportServerDef(kTrackOn));
  ASSERT_TRUE(server.Start());
  {
    test::GameRun run(install);  // no server configured
    test::StartGame(run);
    run.RunFor(1);
    Progress().StartProgress();
    run.RunFor(3);
    Progress().StopProgress(1);
    Progress().StartProgress();
    run.RunFor(2);
    Progress().StopProgress(1);
    run.RunFor(1);
    EXPECT_TRUE(run.prefs().HasKey("gmPlayerProgress"));
  }
  test::GameRunDef def = test::ReportRunDef(server);
  def.network = engine::NetworkReachability::NotReachable;
  test::GameRun run(install, def);
  test::StartGame(run);
  run.RunFor(5);
  EXPECT_EQ(Progress().FinalizedProgress().Count(), 3);  // GameStart, L001, L002
  EXPECT_TRUE(server.Requests("updatePlayerProgress").empty());
  run.network().Script(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("updatePlayerProgress").empty(); }, 10));
  const nlohmann::json sent = ProgressOf(server.Requests("updatePlayerProgress")[0]);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["stepName"], "GameStart");
  EXPECT_EQ(sent[1], nlohmann::json::parse(R"({"stepName":"L001","stepCount":1,"stepDuration":3,"status":1})"));
  EXPECT_EQ(sent[2], nlohmann::json::parse(R"({"stepName":"L002","stepCount":1,"stepDuration":2,"status":1})"));
  ASSERT_TRUE(run.RunUntil([&] { return !run.prefs().HasKey("gmPlayerProgress"); }, 3));
  EXPECT_EQ(run.prefs().GetInt("gmProgressLevel"), 3);
}

/// Starts the game with the scene's persistent-progress switch on (set before the controller binds).
void StartPersistent(test::GameRun& run) {
  (void)engine::RenderSystem::Of(run.world());
  engine::GameObject& go = run.world().CreateGameObject("GameManagement");
  go.SetActive(false);
  go.AddComponent<QorGmController>()._gameSettings.PersistentProgressEnabled = true;
  go.SetActive(true);
}

TEST_F(PlayerProgressTest, PersistentModeKeepsRunningStepsAcrossRuns) {
  {
    test::GameRun run(install);
    ASSERT_TRUE(run.prefs().SetInt("gmProgressGameStart", 1));
    StartPersistent(run);
    ASSERT_TRUE(Progress().IsPersistent());
    run.RunFor(1);
    Progress().StartProgress(2);
    run.RunFor(4);
    run.sim().Pause();  // folds the time in and stores the running steps
    PlayerProgressDictionary stored;
    ASSERT_TRUE(stored.ReadJson(run.prefs().GetString("gmNonFinalizedPlayerProgress")));
    ASSERT_TRUE(stored.ContainsKey("L002"));
    EXPECT_EQ(stored["L002"].stepDuration, 4);
  }
  test::GameRun run(install);
  StartPersistent(run);
  ASSERT_TRUE(Progress().NonFinalizedProgress().ContainsKey("L002"));
  run.RunFor(3);  // a restored step stays stopped until it is started or resumed
  Progress().StartProgress(2);
  EXPECT_FALSE(test::LogHolds(run, "is ALREADY being tracked"));
  run.RunFor(2);
  Progress().StopProgress(2, 1);
  EXPECT_EQ(Progress().FinalizedProgress()["L0021"].stepDuration, 6);
}

}  // namespace
}  // namespace airport
