// The game-run fixture starts a run as the program does and a second run on the folder is the next start.
#include <gtest/gtest.h>

#include "app/airport/App.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/GameSignals.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport::test {
namespace {

TEST(GameRunTest, StartsTheServicesAndThePlayerDataAsTheProgramDoes) {
  TempFolder install;
  GameRun run(install);
  EXPECT_EQ(GmPreferences::Store(), &run.store());
  int started = 0;
  // Subscribed before Start, which raises the signal while it loads the statistics. The connection
  // is declared after `run` and `started`, so it ends before either of them is gone.
  engine::ScopedConnection c = GameSignals::StatsInitialized.Add(engine::World::CurrentOwner(), [&] { ++started; });
  run.Start();
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(PlayerStats::HasStat("PlayerLevel"));
  PlayerData::Instance().SetPlayerLevel(4);
  EXPECT_EQ(GameSignals::PlayerLevel(), 4) << "the services hear the player's level";
  // One second of game time has to be enough for the periodic save, as nothing here saves
  // explicitly.
  run.RunFor(1);
  EXPECT_EQ(run.store().Stats().GetInt("PlayerLevel", 0), 4) << "the periodic save runs";
}

TEST(GameRunTest, ASecondRunOnTheFolderStartsFreshWithTheSavedProgress) {
  TempFolder install;
  int heardByTheFirstRun = 0;
  {
    GameRun first(install);
    first.Start();
    PlayerData::Instance().SetPlayerLevel(5);
    // Writes level 5 at once; no frame is stepped in this run, so the periodic save cannot store
    // the later 6.
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
    PlayerData::Instance().SetPlayerLevel(6);  // never saved: lost with the run, as in a killed process
    (void)GameSignals::StatsInitialized.Add(engine::World::CurrentOwner(),
                                            [&] { ++heardByTheFirstRun; });  // left subscribed
  }
  GameRun second(install);
  EXPECT_FALSE(PlayerStats::HasStat("PlayerLevel")) << "nothing is loaded before Start";
  // With nothing loaded the signal gives 1, neither the saved 5 nor the first run's last 6.
  EXPECT_EQ(GameSignals::PlayerLevel(), 1);
  second.Start();
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 5);
  EXPECT_EQ(heardByTheFirstRun, 0) << "the first run's subscribers went with it";
}

TEST(GameRunTest, BootsTheProgramsContent) {
  TempFolder install;
  GameServer server;
  // Declared after the server, so the run ends first and its requests never outlive the server.
  GameRun run(install, server.Def());
  run.InstallContent(AIRPORT_CONTENT_DIR, airport_app::RegisterContentComponents);
  run.Start();
  ASSERT_TRUE(run.LoadFirstScene("Boot"));
  run.Handshake();
  run.RunFor(3);
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(run.sim().Logs(engine::LogType::Error).empty()) << run.sim().Logs(engine::LogType::Error).front();
  // Tried last, so that whatever a failed load logs cannot upset the error check above.
  EXPECT_FALSE(run.LoadFirstScene("NoSuchScene"));
}

}  // namespace
}  // namespace airport::test
