// Travel to another airport: fade, dispose, the new level resource, the saved airport, and the start after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "playerdata/PlayerData.h"
#include "tests/airport/game/GameRun.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/hud/InGamePanel.h"

namespace airport {
namespace {

using engine::LogType;
using engine::ScopedConnection;
using test::LevelRun;

// Follows a journey between airports from the call to ChangeZone until the new level is in play,
// and on through a restart. The fixture counts start signals and notes the time of each dispose
// signal, while the tests poll IsChangingZone to learn when a journey is over. Start may be called
// twice in one test: it builds a new run on the same install folder, which is how saved progress
// reaches the second run.
constexpr const char* kSecondAirportId = "2a7b5655-8b46-4b2d-a8d3-baa158a26df6";
constexpr double kZoneFrame = 1.0 / 60.0;

struct Travel : ::testing::Test {
  test::TempFolder install;
  std::optional<LevelRun> run;
  int gameStarted = 0;
  int levelStarted = 0;
  std::vector<double> disposedAt;
  // Declared last, so the connections are destroyed before the run and before the counters their
  // handlers write to through `this`.
  std::vector<ScopedConnection> connections;

  void Start() {
    run.emplace(install);
    gameStarted = levelStarted = 0;
    disposedAt.clear();
    // Drops the handlers of an earlier run. The new ones are added before Boot, so the first game
    // and level starts are counted as well.
    connections.clear();
    connections.emplace_back(InGameController::GameStarted.Add([this] { ++gameStarted; }));
    connections.emplace_back(LevelBehaviour::Started.Add([this] { ++levelStarted; }));
    connections.emplace_back(InGameController::LevelDisposed.Add([this] { disposedAt.push_back(run->Now()); }));
    run->Boot();
    ASSERT_TRUE(run->sim().RunUntil([this] { return gameStarted == 1; }, 5.0));
  }
  InGameController& Game() { return *InGameController::Instance(); }
};

TEST_F(Travel, ChangeZoneLoadsTheAirportsLevelAndSavesItAtTheEnd) {
  Start();
  // Kept as a handle because it turns false when the old level is destroyed; the polling below
  // uses that to find the moment.
  engine::Handle<LevelBehaviour> old = Game().CurrentLevel;
  // Arbitrary non-zero values, planted so that the zeros checked after the journey can come only
  // from a reset.
  BuildingControllerBase::TotalBuildingCount = 7;
  BuildingControllerBase::ActivatedBuildingCount = 5;
  Game().ChangeZone(AirportZone::Zone2);
  EXPECT_TRUE(CrossfadeBehaviour::Instance()->IsShown()) << "the fade begins at once";
  EXPECT_EQ(Game().CurrentZone, AirportZone::Zone1) << "the old airport until the very end";

  double destroyedAt = -1;
  ASSERT_TRUE(run->sim().RunUntil(
      [&] {
        // Negative means not seen yet, so the time is taken once, at the first poll that finds the
        // old level gone.
        if (!old && destroyedAt < 0) destroyedAt = run->Now();
        return !Game().IsChangingZone();
      },
      5.0));
  ASSERT_EQ(disposedAt.size(), 1u);
  // One frame of tolerance, because destruction is noticed at a poll between frames; the extra
  // millionth absorbs rounding. Anything from about 0.483 to 0.517 s passes.
  EXPECT_NEAR(destroyedAt - disposedAt[0], 0.5, kZoneFrame + 1e-6) << "destroyed 0.5 s after the dispose signal";

  LevelBehaviour* level = Game().CurrentLevel.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetGameObject().Name(), "Level_Zone2") << "the level resource Levels/Level_3";
  EXPECT_EQ(EnvironmentController::Instance()->ID(), kSecondAirportId);
  EXPECT_EQ(Game().CurrentZone, AirportZone::Zone2);
  EXPECT_EQ(PlayerData::Instance().LastOccupiedAirport(), 3);
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 0) << "the counts start again with the new level";
  EXPECT_EQ(BuildingControllerBase::TotalBuildingCount, 0);
  // One start from the level played at boot and one from the level travelled to.
  EXPECT_EQ(levelStarted, 2);
  EXPECT_EQ(gameStarted, 1) << "travel raises no second game start";
  EXPECT_TRUE(PlayerData::Instance().ZoneChangeEventTriggeredData()->Contains(kSecondAirportId));
  EXPECT_TRUE(InGamePanel::Instance()->ElementsShown());
  run->sim().RunFor(0.5);
  EXPECT_FALSE(CrossfadeBehaviour::Instance()->IsShown()) << "the fade has ended";

  // A restart (after a normal quit, whose pass saves) plays the airport last occupied.
  run->world().Quit();
  // The old run is torn down before the next is built, while the install folder stays, so the
  // second run finds the first one's save.
  run.reset();
  Start();
  EXPECT_EQ(Game().CurrentZone, AirportZone::Zone2);
  ASSERT_NE(Game().CurrentLevel.Get(), nullptr);
  EXPECT_EQ(Game().CurrentLevel->GetGameObject().Name(), "Level_Zone2");
  EXPECT_EQ(Game()._defaultLevel.Get(), nullptr) << "the main scene's level was replaced";
  EXPECT_EQ(EnvironmentController::Instance()->ID(), kSecondAirportId);
  // Start set the counter back to zero, so a single start means the replaced default level never
  // raised its own.
  EXPECT_EQ(levelStarted, 1);
  EXPECT_TRUE(run->sim().Logs(LogType::Error).empty()) << run->sim().Logs(LogType::Error).front();
}

TEST_F(Travel, TheCurrentAirportAndASecondChangeWhileOneRunsAreIgnored) {
  Start();
  Game().ChangeZone(AirportZone::Zone1);
  EXPECT_FALSE(Game().IsChangingZone()) << "the airport in play";
  EXPECT_FALSE(CrossfadeBehaviour::Instance()->IsShown());

  Game().ChangeZone(AirportZone::Zone2);
  // Called with no frame in between, so the first change is certain to be still running.
  Game().ChangeZone(AirportZone::Zone3);
  EXPECT_TRUE(run->sim().Logged(LogType::Warning, "the change to Zone3 is ignored"));
  ASSERT_TRUE(run->sim().RunUntil([&] { return !Game().IsChangingZone(); }, 5.0));
  EXPECT_EQ(Game().CurrentZone, AirportZone::Zone2);
  EXPECT_EQ(disposedAt.size(), 1u);
  // Gives a change that had been queued instead of dropped time to show itself; the level count
  // staying at 2 rules that out.
  run->sim().RunFor(1.0);
  EXPECT_EQ(levelStarted, 2);
}

TEST_F(Travel, ZoneNumbersAreNotInNameOrder) {
  Start();
  Game().ChangeZone(AirportZone::Zone4);
  ASSERT_TRUE(run->sim().RunUntil([&] { return !Game().IsChangingZone(); }, 5.0));
  EXPECT_EQ(Game().CurrentLevel->GetGameObject().Name(), "Level_Zone4") << "Levels/Level_1";
  // The zone's own number is saved, not the digit in its name: Zone4 is stored as 1, as Zone2 is
  // stored as 3 in the first test.
  EXPECT_EQ(PlayerData::Instance().LastOccupiedAirport(), 1);
}

}  // namespace
}  // namespace airport
