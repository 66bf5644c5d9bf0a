// The scripted player's summary on the game's content: the buildings opened in each airport played
// and in all of them, and the start figures of a continued save read once the saved game is loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/InGameController.h"
#include "app/autoplay/ProgressReport.h"
#include "app/autoplay/ScriptedPlayer.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/World.h"
#include "playerdata/PlayerData.h"
#include "tests/airport/game/GameRun.h"

namespace airport_app {
namespace {

// Checks the scripted player's progress line and its end summary. The first test describes a
// hand-filled AutoplayProgress, while the others play the game on a temporary install through
// ReportedRun, which steps the world, ticks the player and collects the lines it prints. A test
// waits for a "playing" line before it reads start figures, opens buildings, lets a second pass
// and then compares. Destroying a ReportedRun quits the world and so saves, and a later one on the
// same folder continues that save.
TEST(ProgressLine, TheSeatingGamesShowOnceOneWasPlayedBesideThePlayerLevel) {
  const struct {
    int games;
    int seated;
    const char* ending;
  } cases[] = {
      {0, 0, ", player level 3, tutorial step 13, airport Zone1"},
      {2, 18, ", player level 3, seating games 2 (18 passengers seated), tutorial step 13, airport Zone1"},
  };
  for (const auto& c : cases) {
    AutoplayProgress p;
    p.seconds = 60;
    p.playerLevel = 3;
    p.tutorialStep = 13;
    p.airport = "Zone1";
    p.seatingGames = c.games;
    p.seated = c.seated;
    const std::string line = Describe(p);
    const std::string ending = c.ending;
    // Without this check a line shorter than the ending would make the unsigned subtraction below
    // wrap, and substr would throw instead of the test failing cleanly.
    ASSERT_GE(line.size(), ending.size());
    EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
  }
}

using airport::test::LevelRun;

/// One start of the program on an install, its scripted player ticked between frames as the
/// program does it, and the lines it prints.
class ReportedRun {
 public:
  explicit ReportedRun(const airport::test::TempFolder& install, bool newGamePastTutorial = false) : run_(install) {
    run_.Start();
    // Set between Start and the first scene, so that the scene loads with the step in place. A run
    // that continues a save leaves the saved step alone.
    if (newGamePastTutorial) airport::PlayerData::Instance().SetTutorialStep(20);
    ScriptedPlayerDef def;
    // The callback holds this object's address, so the object must not be copied or moved.
    def.onLine = [this](const std::string& line) { lines_.push_back(line); };
    player_ = std::make_unique<ScriptedPlayer>(run_.world(), std::move(def));
    EXPECT_TRUE(run_.LoadFirstScene("Boot"));
  }
  ~ReportedRun() {
    // The player was built on this world, so it goes before the world quits.
    player_.reset();
    run_.world().Quit();  // a clean quit saves
  }
  ReportedRun(const ReportedRun&) = delete;
  ReportedRun& operator=(const ReportedRun&) = delete;

  /// Frames until a line holds `text` (false after `seconds` of game time).
  bool RunUntilLine(const std::string& text, double seconds = 10) {
    const double until = run_.Now() + seconds;
    while (run_.Now() < until) {
      // The whole list is searched after each frame, so a line printed before the call also
      // counts.
      Frame();
      for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void RunFor(double seconds) {
    const double until = run_.Now() + seconds;
    while (run_.Now() < until) Frame();
  }
  /// Opens `count` closed buildings of the level in play outright, paying with tickets given for it.
  int Open(int count) {
    // The balance is put back at the end, so the tickets lent for the purchases don't show in the
    // reported balance.
    const std::int32_t balance = airport::AutoSaveManager::CollectedTicketAmount();
    airport::AutoSaveManager::SetAndSave(1000000);
    int opened = 0;
    // TryBuy comes last in the condition because it spends tickets: once `count` is reached, or
    // when the building is open already or not in use, it isn't called. The result is below
    // `count` when too few buildings qualify.
    for (airport::BuildingContainer* c : run_.world().FindObjectsOfType<airport::BuildingContainer>())
      if (const airport::BuildingControllerBase* b = c->Building();
          opened < count && b != nullptr && !b->IsActivated && b->IsInUse && c->TryBuy())
        ++opened;
    airport::AutoSaveManager::SetAndSave(balance);
    return opened;
  }

  LevelRun& run() { return run_; }
  ScriptedPlayer& player() { return *player_; }

 private:
  // The world moves first, so the player acts on the state this frame left.
  void Frame() {
    run_.Step();
    player_->Tick();
  }

  // Members are destroyed in reverse order, so the world and the lines outlive the player whose
  // callback writes to them.
  LevelRun run_;
  std::vector<std::string> lines_;
  std::unique_ptr<ScriptedPlayer> player_;
};

TEST(ProgressReportTest, TheSummaryCountsTheBuildingsOfEachAirportPlayedAndAllOfThem) {
  airport::test::TempFolder install;
  ReportedRun game(install, true);
  ASSERT_TRUE(game.RunUntilLine("autoplay: playing Zone1"));
  // The start count is read, not assumed to be 0, as a level may begin with buildings open.
  const int firstFrom = game.player().Progress().buildingsOpened;
  ASSERT_EQ(game.Open(3), 3);
  game.RunFor(1.0);
  const int firstTo = game.player().Progress().buildingsOpened;
  // At least three more, not exactly three: the player goes on playing during that second.
  EXPECT_GE(firstTo, firstFrom + 3);

  airport::InGameController::Instance()->ChangeZone(airport::AirportZone::Zone2);
  ASSERT_TRUE(game.RunUntilLine("autoplay: playing Zone2"));
  const int secondFrom = game.player().Progress().buildingsOpened;
  ASSERT_EQ(game.Open(2), 2);
  game.RunFor(1.0);
  const int secondTo = game.player().Progress().buildingsOpened;
  EXPECT_GE(secondTo, secondFrom + 2);

  const std::string summary = game.player().Summary();
  // The totals add up both airports. With Zone1 going 0 -> 3 and Zone2 1 -> 3, the text is
  // "buildings opened 1 -> 6 (Zone1 0 -> 3, Zone2 1 -> 3)".
  const std::string expected = "buildings opened " + std::to_string(firstFrom + secondFrom) + " -> " +
                               std::to_string(firstTo + secondTo) + " (Zone1 " + std::to_string(firstFrom) + " -> " +
                               std::to_string(firstTo) + ", Zone2 " + std::to_string(secondFrom) + " -> " +
                               std::to_string(secondTo) + ")";
  EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
  EXPECT_NE(summary.find("; airports: Zone1 (Levels/Level_2) "), std::string::npos) << summary;
  EXPECT_NE(summary.find(", Zone2 (Levels/Level_3) "), std::string::npos) << summary;
}

TEST(ProgressReportTest, AContinuedSaveStartsFromTheSavedBalanceAndBuildingsOfTheAirportPlayedLast) {
  airport::test::TempFolder install;
  std::int32_t savedBalance = 0;
  int savedOpened = 0;
  {
    ReportedRun first(install, true);
    ASSERT_TRUE(first.RunUntilLine("autoplay: playing Zone1"));
    airport::InGameController::Instance()->ChangeZone(airport::AirportZone::Zone2);
    ASSERT_TRUE(first.RunUntilLine("autoplay: playing Zone2"));
    ASSERT_EQ(first.Open(2), 2);
    // Set after Open, which would otherwise put the earlier balance back over it.
    airport::AutoSaveManager::SetAndSave(4321);
    first.RunFor(1.0);
    // Read back after the second of play, since the player may have changed the balance by then.
    savedBalance = airport::AutoSaveManager::CollectedTicketAmount();
    savedOpened = first.player().Progress().buildingsOpened;
  }
  // With 0 saved, the checks below couldn't tell loaded figures from those of an empty start.
  ASSERT_GT(savedOpened, 0);

  // The next start replaces the main scene's first airport by the second before either starts.
  ReportedRun next(install);
  ASSERT_TRUE(next.RunUntilLine("autoplay: playing Zone2"));
  const std::string summary = next.player().Summary();
  EXPECT_NE(summary.find("balance " + std::to_string(savedBalance) + " -> "), std::string::npos) << summary;
  EXPECT_NE(summary.find("buildings opened " + std::to_string(savedOpened) + " -> "), std::string::npos) << summary;
  // The bracket opens directly with Zone2, so Zone1 isn't listed before it.
  EXPECT_NE(summary.find("(Zone2 " + std::to_string(savedOpened) + " -> "), std::string::npos) << summary;
  const auto times = next.player().AirportTimes();
  ASSERT_EQ(times.size(), 1u) << "the main scene's level was never played";
  EXPECT_EQ(times.front().first, "Zone2");
}

}  // namespace
}  // namespace airport_app
