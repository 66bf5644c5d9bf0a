// The scripted player at the first airport's bus stop: once the door opens it stands on it, seats
// the bus's passengers through the touch input like the plane's, waits out the return and leaves
// the door counting down again; a door still counting is no goal.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/ScriptedPlayer.h"
#include "economy/records/BuildingInformation.h"
#include "minigames/ragdoll/RagdollBusBehaviours.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/PlayerData.h"
#include "tests/airport/game/GameRun.h"

namespace airport_app {
namespace {

struct BusGoalCase {
  const char* name;
  float savedRemain;  ///< seconds left on the stop's countdown in the save
  bool startedAside;  ///< the bus game starts 5 s in, whatever the player is doing
  // Expected over the run:
  int busGames;  ///< bus seating games entered
  int reached;   ///< bus goals reached
  int seated;    ///< passengers seated
};

TEST(BusGoalTest, StandsOnTheOpenDoorSeatsTheBusAndComesBack) {
  constexpr double kRun = 150;
  const BusGoalCase cases[] = {
      {"the door open at once: one game, all seats taken", 0, false, 1, 1, 9},
      {"the door opens after the run: no goal", 400, false, 0, 0, 0},
      {"a game begun on the way to another goal is played too", 400, true, 1, 1, 9},
  };
  for (const BusGoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    airport::test::TempFolder install;
    airport::test::LevelRun run(install);
    run.Start();
    airport::PlayerData& data = airport::PlayerData::Instance();
    data.SetTutorialStep(20);
    data.SetRemainRagdollBusTimeBySecond(c.savedRemain);
    data.ActivatedBuildings()->Set("a1.bus", true);
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay(10));
    airport::RagdollBusBehaviours* door = run.world().FindObjectOfType<airport::RagdollBusBehaviours>(true);
    ASSERT_NE(door, nullptr);
    const airport::RagdollMiniGame* seating = run.world().FindObjectOfType<airport::RagdollMiniGame>(true);
    ASSERT_NE(seating, nullptr);

    std::string trace;
    ScriptedPlayerDef def;
    def.onTrace = [&trace](const std::string& line) { trace += line + "\n"; };
    ScriptedPlayer player(run.world(), def);
    int busGames = 0;
    bool inBus = false;
    const double start = run.Now();
    bool startedAside = false;
    while (run.Now() - start < kRun) {
      if (c.startedAside && !startedAside && run.Now() - start > 5) {
        startedAside = true;
        airport::MiniGameController::Instance()->SwitchMiniGame(airport::MiniGameType::Ragdoll,
                                                                airport::VehicleEnvironment::Bus, std::string());
      }
      player.Tick();
      run.Step();
      const bool nowInBus = seating->GetGameObject().ActiveInHierarchy() &&
                            seating->CurrentVehicleEnvironment() == airport::VehicleEnvironment::Bus;
      if (nowInBus && !inBus) ++busGames;
      inBus = nowInBus;
    }
    EXPECT_EQ(busGames, c.busGames) << trace;
    EXPECT_EQ(player.Reached(GoalKind::Bus), c.reached) << trace;
    EXPECT_EQ(player.Progress().seated, c.seated);
    const airport::MiniGameController* games = airport::MiniGameController::Instance();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->currentMiniGameType, airport::MiniGameType::AirPort) << "back at the airport";
    EXPECT_FALSE(door->IsDoorReady()) << "the door counts down again after the game";
    EXPECT_TRUE(door->IsCountdownRunning());
    EXPECT_GT(data.RemainRagdollBusTimeBySecond(), 0) << "counting down again (a door left open keeps 0)";
  }
}

}  // namespace
}  // namespace airport_app
