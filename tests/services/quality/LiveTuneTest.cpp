// Live quality tuning against the loopback server: sources of the level, the worked example, decisions at their bounds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "services/gm/QorGm.h"
#include "services/quality/QorGmLiveTune.h"
#include "tests/services/reports/ReportsTestWorld.h"

namespace airport {
namespace {

// Runs a simulated game against a loopback server and checks how the live tuner picks, applies,
// stores and reports a quality level. A modelled device answers frame-time reads with a rate that
// depends on the current level, so each decision changes the next measurement. A level can come
// from the stored preference, the handshake or a quick tune; after the latter two, TakeSnapshot
// measures and ApplyResult decides, in that order, until tuning completes. TuneTrace records the
// announcements, while the preferences and the server's request log show what was kept and posted.
constexpr const char* kTuneOn = R"({"trackProgress":true,"liveTuneEnabled":true})";
constexpr const char* kTuneOff = R"({"trackProgress":true,"liveTuneEnabled":false})";

/// The device's frame rate at each quality level (60 at levels not listed), read by the sampler
/// through the render system's frame-time source.
void ModelDevice(test::GameRun& run, std::map<int, double> fpsByLevel) {
  // The level is read again at each call, so the modelled rate follows the tuner from level to
  // level; without a tuner, level 10 is assumed. The map is captured by value because the source
  // is used after this function has returned. The result is seconds per frame: 40 fps gives 1 / 40
  // = 0.025.
  engine::RenderSystem::Of(run.world()).SetFrameTimeSource([fpsByLevel] {
    const QorGmLiveTune* tune = QorGm::LiveTune();
    const int level = tune != nullptr ? tune->CurrentQualitySetting() : 10;
    auto it = fpsByLevel.find(level);
    return 1.0 / (it != fpsByLevel.end() ? it->second : 60.0);
  });
}

/// What the tuner announced.
struct TuneTrace {
  std::vector<int> applied;
  std::vector<std::tuple<int, int, LiveTuneSource>> completed;
  engine::ScopedConnection appliedHandler;
  engine::ScopedConnection completedHandler;

  // Both handlers keep a pointer to this object, so it must stay where it is while they are
  // connected. They are declared after the vectors they fill and are therefore destroyed before
  // them.
  void Follow(QorGmLiveTune& tune) {
    appliedHandler = tune.QualitySettingsApplied.Add([this](int level) { applied.push_back(level); });
    completedHandler = tune.TuningCompleted.Add(
        [this](int level, int fps, LiveTuneSource source) { completed.emplace_back(level, fps, source); });
  }
};

// Gives each test its own install folder and trace. The server and the run are left to the test
// body, because scripted replies, stored preferences and the device model have to be in place
// before the game starts.
class LiveTuneTest : public ::testing::Test {
 protected:
  /// Starts the game on `server` and runs until the handshake has succeeded.
  QorGmLiveTune& Start(test::GameRun& run) {
    test::StartGame(run);
    QorGmLiveTune* tune = QorGm::LiveTune();
    // EXPECT is used here because the ASSERT macros need a function that returns void.
    EXPECT_NE(tune, nullptr);
    // Connected before the handshake is awaited, so that a level applied along the way is recorded
    // as well.
    trace.Follow(*tune);
    EXPECT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
    return *tune;
  }
  /// Takes a snapshot of `seconds` and runs until it waits to be applied (or was not needed).
  static void Snapshot(test::GameRun& run, QorGmLiveTune& tune, int seconds) {
    tune.TakeSnapshot(seconds);
    // The extra half second lets the last sample arrive, so ApplyResult finds a finished snapshot.
    run.RunFor(seconds + 0.5);
  }

  test::TempFolder install;
  TuneTrace trace;
};

// The expected levels fit 1 + 9 * fps / target, rounded half to even and held between 1 and 10: 45
// fps gives 7.75 and so 8, 30 fps gives 5.5 and so 6, but 10 fps gives 2.5 and so 2.
TEST(LiveTuneLevelTest, LevelForAFrameRateAtTarget60) {
  const std::vector<std::pair<float, int>> cases = {
      {60, 10}, {45, 8}, {30, 6}, {20, 4}, {10, 2}, {5, 2}, {3, 1}, {0, 1}, {120, 10}, {40, 7}, {38, 7},
  };
  for (const auto& [fps, level] : cases) EXPECT_EQ(QorGmLiveTune::CalculateQualitySetting(fps, 60), level) << fps;
  // The rate counts relative to the target: 40 fps is level 7 against 60 but exceeds a target of
  // 30, so it gets the top level.
  EXPECT_EQ(QorGmLiveTune::CalculateQualitySetting(40, 30), 10);
}

TEST_F(LiveTuneTest, WorkedExampleEndsWithItsPerformancePost) {
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn));  // no level from the server
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  // 30 fps at level 10 leads the quick tune to level 6; levels 6 and 5 then get one snapshot each.
  ModelDevice(run, {{10, 30}, {6, 40}, {5, 38}});
  QorGmLiveTune& tune = Start(run);
  engine::RenderSystem& render = engine::RenderSystem::Of(run.world());

  // Quick tune: 30 samples at 15 per second measure 30, so level 6 is applied.
  ASSERT_TRUE(run.RunUntil([&] { return tune.CurrentQualitySetting() == 6; }, 5));
  EXPECT_TRUE(test::LogHolds(run, "Server did NOT return any QualitySetting"));
  EXPECT_EQ(tune.PreviousQualitySetting(), 10);
  EXPECT_EQ(tune.InitialFps(), 30);
  EXPECT_EQ(tune.PreviousSamples(), (std::vector<std::pair<int, float>>{{10, 30.0f}}));
  EXPECT_EQ(trace.applied, std::vector<int>{6});
  EXPECT_EQ(render.TargetFrameRate(), 60);
  EXPECT_EQ(render.VSyncCount(), 0);
  // The controller scales the screen the tuner found: 1080 x 2340 times 14 / 18.
  EXPECT_EQ(render.ScreenWidth(), 840);
  EXPECT_EQ(render.ScreenHeight(), 1820);

  // A snapshot at level 6 measures 40: "Got better", and the level for 40 (7) is not below 6.
  Snapshot(run, tune, 2);
  EXPECT_TRUE(tune.IsWaitingForApplyResult());
  EXPECT_FLOAT_EQ(tune.FpsOnLastSnapshot(), 40);
  // Still -1 because the quick tune does not count as a snapshot. Its sample at level 10 is in
  // PreviousSamples, though, so ApplyResult can already compare and decide.
  EXPECT_FLOAT_EQ(tune.FpsOnPreviousSnapshot(), -1);
  tune.ApplyResult();
  EXPECT_TRUE(test::LogHolds(run, "Got better"));
  // Level 7 would be a step back up, so the tuner goes one below the current 6 instead.
  EXPECT_EQ(tune.CurrentQualitySetting(), 5);
  EXPECT_EQ(tune.PreviousQualitySetting(), 6);
  EXPECT_EQ(tune.TargetFps(), 60);

  // A snapshot at level 5 measures 38: the target halves to 30 and the target is reached.
  Snapshot(run, tune, 2);
  EXPECT_FLOAT_EQ(tune.FpsOnPreviousSnapshot(), 40);
  EXPECT_FLOAT_EQ(tune.FpsOnLastSnapshot(), 38);
  tune.ApplyResult();
  EXPECT_TRUE(test::LogHolds(run, "Target FPS is reached"));
  EXPECT_TRUE(tune.IsTuningCompleted);
  // Against the halved target the drop from 40 to 38 is -2 / 30, about -0.07. That is a far
  // smaller loss than the -0.2 that counts as too bad, so level 5 stays.
  EXPECT_EQ(tune.TargetFps(), 30);
  EXPECT_EQ(tune.CurrentQualitySetting(), 5);
  EXPECT_EQ(run.prefs().GetInt("qualitySetting", -1), 5);
  // The renderer is given the measured 38, not the tuner's halved target of 30.
  EXPECT_EQ(render.TargetFrameRate(), 38);
  EXPECT_EQ(tune.Source(), LiveTuneSource::Runtime);
  ASSERT_EQ(trace.completed.size(), 1u);
  EXPECT_EQ(trace.completed[0], std::make_tuple(5, 38, LiveTuneSource::Runtime));
  // One level less is one eighteenth less: level 5 scales by 13 / 18, so 1080 becomes 780 and 2340
  // becomes 1690.
  EXPECT_EQ(render.ScreenWidth(), 780);
  EXPECT_EQ(render.ScreenHeight(), 1690);

  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("performance").empty(); }, 5));
  const loopback::LoggedRequest post = server.Requests("performance")[0];
  EXPECT_TRUE(post.secretOk);
  // Comparing vectors checks the order of the fields too. The initial rate is the quick tune's 30
  // at level 10, not the first snapshot's 40.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"deviceModel", "Pixel 7"}, {"deviceOs", "Android OS 14 / API-34"}, {"qualitySetting", "5"}, {"initialFps", "30"},
      {"finalFps", "38"},
  };
  EXPECT_EQ(test::BodyFields(post), expected);
  // An Expect header would announce a wait for an interim reply before the body, and
  // Transfer-Encoding a chunked body; the post must carry neither.
  EXPECT_EQ(post.headers.count("expect"), 0u);
  EXPECT_EQ(post.headers.count("transfer-encoding"), 0u);
  ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "Performance report is sent!"); }, 2));

  // Once complete, both game calls do nothing.
  tune.TakeSnapshot(2);
  tune.ApplyResult();
  // Longer than the two-second snapshot, so a wrongly accepted one would have time to show up.
  run.RunFor(3);
  EXPECT_EQ(server.Requests("performance").size(), 1u);
  EXPECT_EQ(trace.completed.size(), 1u);
  EXPECT_EQ(trace.applied, (std::vector<int>{6, 5}));
}

TEST_F(LiveTuneTest, StoredLevelIsFinalAfterTheHandshake) {
  // This handshake offers level 2 as well, so the test also shows that a stored level wins over
  // the server's.
  loopback::Server server(test::ReportServerDef(kTuneOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  ASSERT_TRUE(run.prefs().SetInt("qualitySetting", 4));
  QorGmLiveTune& tune = Start(run);
  // A quick tune takes 30 / 15 = 2 seconds, so one started by mistake would be over by now.
  run.RunFor(4);
  EXPECT_EQ(trace.applied, std::vector<int>{4});
  EXPECT_TRUE(tune.IsTuningCompleted);
  EXPECT_TRUE(tune.IsConfigApplied());
  EXPECT_EQ(tune.Source(), LiveTuneSource::None);
  EXPECT_TRUE(trace.completed.empty());
  EXPECT_TRUE(server.Requests("performance").empty());
  EXPECT_TRUE(test::LogHolds(run, "Local Config will be applied. QualitySetting: 4"));
  // Level 4 scales by 12 / 18, and 1080 becomes 720.
  EXPECT_EQ(engine::RenderSystem::Of(run.world()).ScreenWidth(), 720);
}

TEST_F(LiveTuneTest, OfflineOrSwitchedOffNothingIsApplied) {
  struct Case {
    const char* name;
    bool server;
    const char* gameSettings;
    // Empty leaves the preference unset, which differs from storing 0, the value that switches
    // tuning off.
    std::optional<int> localSwitch;
  };
  const std::vector<Case> cases = {
      {"offline", false, kTuneOn, std::nullopt},
      {"server switch off", true, kTuneOff, std::nullopt},
      {"local switch off", true, kTuneOn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    loopback::Server server(test::ReportServerDef(c.gameSettings));
    ASSERT_TRUE(server.Start());
    // A default definition names no server, so in the offline case the started server is not
    // contacted.
    test::GameRunDef def = c.server ? test::ReportRunDef(server) : test::GameRunDef{};
    test::GameRun run(folder, def);
    // Gives the tuner something it could apply; the full width of 1080 below then proves that it
    // did not.
    ASSERT_TRUE(run.prefs().SetInt("qualitySetting", 4));
    if (c.localSwitch) {
      ASSERT_TRUE(run.prefs().SetInt("LiveTuneEnabled", *c.localSwitch));
    }
    // The fixture's Start does not fit here, as it expects a successful handshake and the offline
    // case has none.
    test::StartGame(run);
    TuneTrace local;
    local.Follow(*QorGm::LiveTune());
    run.RunFor(5);
    EXPECT_TRUE(local.applied.empty());
    EXPECT_FALSE(QorGm::LiveTune()->IsTuningCompleted);
    EXPECT_EQ(engine::RenderSystem::Of(run.world()).ScreenWidth(), 1080);
    QorGm::LiveTune()->TakeSnapshot(2);
    run.RunFor(3);
    EXPECT_FALSE(QorGm::LiveTune()->IsWaitingForApplyResult());
  }
}

TEST_F(LiveTuneTest, ServerLevelIsAppliedAndTheFirstSnapshotIsOnlyAReference) {
  loopback::Server server(test::ReportServerDef(kTuneOn));  // its handshake sends level 2
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  ModelDevice(run, {{2, 40}});
  QorGmLiveTune& tune = Start(run);
  ASSERT_TRUE(run.RunUntil([&] { return !trace.applied.empty(); }, 3));
  EXPECT_EQ(trace.applied, std::vector<int>{2});
  EXPECT_EQ(tune.Source(), LiveTuneSource::Remote);
  EXPECT_TRUE(test::LogHolds(run, "Received QualitySetting from Server. QualitySetting: 2"));
  EXPECT_FALSE(tune.IsTuningCompleted);

  // A server level skips the quick tune, so there is no earlier sample to compare with, and the
  // first ApplyResult just keeps this one.
  Snapshot(run, tune, 2);
  tune.ApplyResult();
  EXPECT_TRUE(test::LogHolds(run, "Config applied but previous snapshot is NOT available. Wait for next capture."));
  EXPECT_FALSE(tune.IsWaitingForApplyResult());
  EXPECT_EQ(tune.CurrentQualitySetting(), 2);

  Snapshot(run, tune, 2);
  EXPECT_TRUE(test::LogHolds(run, "Sample is ALREADY recorded"));
  tune.ApplyResult();
  EXPECT_TRUE(tune.IsTuningCompleted);
  ASSERT_EQ(trace.completed.size(), 1u);
  // Both snapshots measure 40 at level 2, so nothing has changed and tuning ends there, with the
  // server's level credited as Remote.
  EXPECT_EQ(trace.completed[0], std::make_tuple(2, 40, LiveTuneSource::Remote));
  ASSERT_TRUE(run.RunUntil([&] { return !server.Requests("performance").empty(); }, 5));
  EXPECT_EQ(server.Requests("performance")[0].Field("initialFps"), "40");
}

TEST_F(LiveTuneTest, MalformedServerLevelFallsBackToAQuickTune) {
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn, "high"));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  ModelDevice(run, {{10, 30}});
  QorGmLiveTune& tune = Start(run);
  ASSERT_TRUE(run.RunUntil([&] { return tune.CurrentQualitySetting() == 6; }, 5));
  // A level that is not a number is logged as an error and then treated like a missing one.
  EXPECT_TRUE(run.sim().Logged(engine::LogType::Error, "Server returned MALFORMED QualitySetting"));
  EXPECT_TRUE(test::LogHolds(run, "QuickTune is started. Taking sample"));
  EXPECT_EQ(tune.Source(), LiveTuneSource::None);
}

TEST_F(LiveTuneTest, AGoodFrameRateNeverCompletes) {
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  // By the formula 50 fps would mean a level below 10, but the quick tune accepts this rate and
  // leaves the level alone.
  ModelDevice(run, {{10, 50}});
  QorGmLiveTune& tune = Start(run);
  ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "No need to QuickTune!"); }, 5));
  for (int i = 0; i < 2; ++i) {
    Snapshot(run, tune, 2);
    tune.ApplyResult();
  }
  EXPECT_EQ(test::LogCount(run, "No need to Apply Result!"), 2);
  EXPECT_EQ(test::LogCount(run, "No Snapshot to Apply"), 2);
  EXPECT_TRUE(trace.applied.empty());
  EXPECT_FALSE(tune.IsTuningCompleted);
  // With no level stored, a later start has nothing to restore.
  EXPECT_FALSE(run.prefs().HasKey("qualitySetting"));
}

/// Runs a quick tune and snapshots on a modelled device, applying each snapshot.
void TuneThrough(test::GameRun& run, QorGmLiveTune& tune, int snapshots) {
  // A failed ASSERT leaves just this helper, not the calling test. Waiting for the log line makes
  // sure the quick tune's sample exists before the first snapshot.
  ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "QuickTune is finished"); }, 5));
  for (int i = 0; i < snapshots && !tune.IsTuningCompleted; ++i) {
    tune.TakeSnapshot(2);
    run.RunFor(2.5);
    tune.ApplyResult();
  }
}

TEST_F(LiveTuneTest, ChangeOfExactlyPointThreeCountsAsTooBigAfterWidening) {
  // Level 6 measures 29, level 5 measures 38: after halving the target, C = 9 / 30, which is
  // 0.3 in single precision and above 0.3 once widened to double.
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  // The quick tune picks 6; 29 fps there maps to 1 + 9 * 29 / 60 = 5.35, so level 5 is measured
  // next.
  ModelDevice(run, {{10, 30}, {6, 29}, {5, 38}});
  QorGmLiveTune& tune = Start(run);
  TuneThrough(run, tune, 2);
  EXPECT_TRUE(test::LogHolds(run, "Target FPS is reached. But There was too big difference try higher value"));
  // The middle of 6 and 5 is 6 (half to even), measured before: the best measured level ends it.
  EXPECT_TRUE(test::LogHolds(run, "We are in a loop, choose best sample and continue"));
  EXPECT_TRUE(test::LogHolds(run, "## BEST SAMPLE: QualitySetting: 5, FPS: 38"));
  EXPECT_TRUE(tune.IsTuningCompleted);
  EXPECT_EQ(run.prefs().GetInt("qualitySetting", -1), 5);
}

TEST_F(LiveTuneTest, ChangeOfExactlyMinusPointTwoIsGoneTooBad) {
  // Level 7 measures 40, level 6 measures 28: C = -12 / 60, below -0.2 once widened.
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  // The quick tune's 40 fps gives level 7. The first snapshot repeats 40 there, so the tuner tries
  // 6, where the second finds 28.
  ModelDevice(run, {{10, 40}, {7, 40}, {6, 28}});
  QorGmLiveTune& tune = Start(run);
  TuneThrough(run, tune, 2);
  EXPECT_TRUE(test::LogHolds(run, "Gone too bad, try lower value"));
  EXPECT_FALSE(test::LogHolds(run, "Gone a little bad"));
  // The middle of 7 and 6 is 6 (half to even), the current level, so one lower.
  EXPECT_EQ(tune.CurrentQualitySetting(), 5);
  EXPECT_FALSE(tune.IsTuningCompleted);
}

TEST_F(LiveTuneTest, GoingBackToAMeasuredLevelEndsWithTheBestOneAndPostsOnce) {
  // Level 6 measures 34 after 40 at level 7: a little worse, so back to 7, which was measured;
  // the best measured level wins, the first of equal rates (level 10, 40 fps).
  loopback::Server server(test::ReportServerDef());
  server.Script("initialize", test::HandshakeReply(kTuneOn));
  ASSERT_TRUE(server.Start());
  test::GameRun run(install, test::ReportRunDef(server));
  ModelDevice(run, {{10, 40}, {7, 40}, {6, 34}});
  QorGmLiveTune& tune = Start(run);
  TuneThrough(run, tune, 2);
  // The change is -6 / 60 = -0.1, a loss smaller than the -0.2 that sends the tuner further down.
  EXPECT_TRUE(test::LogHolds(run, "Gone a little bad, go back and stay"));
  EXPECT_TRUE(tune.IsTuningCompleted);
  EXPECT_EQ(tune.CurrentQualitySetting(), 10);
  EXPECT_EQ(run.prefs().GetInt("qualitySetting", -1), 10);
  EXPECT_EQ(engine::RenderSystem::Of(run.world()).TargetFrameRate(), 40);
  run.RunFor(3);
  ASSERT_EQ(server.Requests("performance").size(), 1u);
  EXPECT_EQ(server.Requests("performance")[0].Field("qualitySetting"), "10");
  EXPECT_EQ(server.Requests("performance")[0].Field("finalFps"), "40");
}

TEST_F(LiveTuneTest, HalvingDependsOnTheLevel) {
  // 35 fps halves the target at level 5 but not at level 6.
  struct Case {
    std::map<int, double> device;
    int levelMeasured;
    int targetAfter;
  };
  const std::vector<Case> cases = {
      {{{10, 30}, {6, 29}, {5, 35}}, 5, 30},  // quick tune 30 -> 6, snapshot 29 -> 5, snapshot 35 at 5
      {{{10, 30}, {6, 35}}, 6, 60},           // quick tune 30 -> 6, snapshot 35 at 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelMeasured);
    // A fresh folder keeps the first case's stored level from ending the second before it has
    // measured anything.
    test::TempFolder folder;
    loopback::Server server(test::ReportServerDef());
    server.Script("initialize", test::HandshakeReply(kTuneOn));
    ASSERT_TRUE(server.Start());
    test::GameRun run(folder, test::ReportRunDef(server));
    ModelDevice(run, c.device);
    test::StartGame(run);
    QorGmLiveTune& tune = *QorGm::LiveTune();
    ASSERT_TRUE(run.RunUntil([&] { return test::LogHolds(run, "QuickTune is finished"); }, 10));
    // The first case takes one round here, from 6 to 5; the second takes none, since the quick
    // tune already lands on 6.
    while (tune.CurrentQualitySetting() != c.levelMeasured) {
      tune.TakeSnapshot(2);
      run.RunFor(2.5);
      tune.ApplyResult();
    }
    tune.TakeSnapshot(2);
    run.RunFor(2.5);
    ASSERT_FLOAT_EQ(tune.FpsOnLastSnapshot(), 35);
    tune.ApplyResult();
    EXPECT_EQ(tune.TargetFps(), c.targetAfter);
  }
}

}  // namespace
}  // namespace airport
