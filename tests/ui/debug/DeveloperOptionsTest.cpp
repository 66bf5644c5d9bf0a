// The developer page on the first airport and the debugging aids: in a developer build the page
// reads and writes the player's values and runs the services' test actions, and shows no secret;
// in a release build neither the page nor the aids' keys exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/devoptions/DevOptions.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Key.h"
#include "playerdata/PlayerData.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/airport/game/GameRun.h"
#include "tests/support/SimWorld.h"
#include "ui/debug/DeveloperOptions.h"
#include "ui/debug/FakeCursor.h"
#include "ui/debug/IDChecker.h"

namespace airport {
namespace {

constexpr const char* kPage = DeveloperOptions::kPage;

/// The first airport in play with the ads started; `server` (may be empty) as its server address.
class DeveloperPage : public ::testing::Test {
 protected:
  void Play(const std::string& server = {}) {
    test::GameRunDef def;
    if (!server.empty()) def.server = QorGmServerSettings{server, 7, "the-secret-key"};
    run = std::make_unique<test::LevelRun>(install, def);
    run->GiveSavedConsent();
    run->Boot();
    ASSERT_TRUE(run->RunUntilLevelInPlay());
    run->RunFor(1);
  }
  engine::DevOptions& Dev() { return engine::DevOptions::Of(run->world()); }
  std::string Read(const char* category, const char* label) {
    return Dev().ReadText(kPage, category, label).value_or("<none>");
  }

  test::TempFolder install;
  std::unique_ptr<test::LevelRun> run;
};

TEST_F(DeveloperPage, ExistsOnlyInADeveloperBuild) {
  Play();
  const std::vector<std::string> pages = Dev().Pages();
  const bool found = std::find(pages.begin(), pages.end(), kPage) != pages.end();
  EXPECT_EQ(found, engine::kDevelopmentBuild);
  if constexpr (!engine::kDevelopmentBuild) {
    EXPECT_FALSE(Dev().WriteText(kPage, "Player", "Ticket Amount", "500"));
    EXPECT_FALSE(Dev().Invoke(kPage, "Device Options", "ClearPlayerPrefs"));
  }
}

TEST_F(DeveloperPage, ShowsTheBuildAndThePlayerAndWritesTheBalanceAndLevel) {
  if constexpr (!engine::kDevelopmentBuild) GTEST_SKIP() << "a release build has no page";
  Play();
  EXPECT_EQ(Dev().Categories(kPage),
            (std::vector<std::string>{"Jenkins Informations", "GamePlay", "Player", "AbTest", "Leaderboard",
                                      "Project Settings", "Device Options", "Ads", "Banner Test", "", "AnalyticsTest",
                                      "Crash Reporting Test"}));
  EXPECT_EQ(Read("Jenkins Informations", "ItemName"), "Skyvale-Android");
  EXPECT_EQ(Read("Jenkins Informations", "BuildNumber"), "76");
  EXPECT_EQ(Read("Jenkins Informations", "BuildParameters"),
            "Is Debug Mode: false\nIs Log Mode: false\nIs Local Mode: false\nIs App Bundle: True");
  EXPECT_EQ(Read("GamePlay", "PlayerId"), "Not Initialized yet.") << "no handshake yet";

  struct Write {
    const char* category;
    const char* label;
    const char* text;
    std::int32_t (*now)();
  };
  const Write writes[] = {
      {"Player", "Ticket Amount", "500", [] { return PlayerData::Instance().GetCollectedTicketAmount(); }},
      {"GamePlay", "Level", "7", [] { return PlayerData::Instance().PlayerLevel(); }},
      {"Leaderboard", "League", "2", [] { return PlayerData::Instance().LeaderboardLeagueIndex(); }},
      {"Leaderboard", "PositionInTheLeague", "40", [] { return PlayerData::Instance().LeaderboardPosition(); }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.label);
    EXPECT_TRUE(Dev().WriteText(kPage, w.category, w.label, w.text));
    EXPECT_EQ(std::to_string(w.now()), w.text) << "written to the player data at once";
    EXPECT_EQ(Read(w.category, w.label), w.text);
  }
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 500);
  run->RunFor(1);
  EXPECT_EQ(PlayerData::Instance().GetCollectedTicketAmount(), 500) << "the balance stays as written";
  // The main scene's level-end panel holds the league table: five leagues, each one block.
  const std::string leagues = Read("Leaderboard", "LeagueData");
  EXPECT_EQ(leagues.rfind("\nLeague Name: ", 0), 0u) << leagues;
  std::size_t blocks = 0;
  for (std::size_t at = leagues.find("\nTotal Competitors: "); at != std::string::npos;
       at = leagues.find("\nTotal Competitors: ", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 5u) << leagues;
  EXPECT_NE(leagues.find("\nMin Progress: 20\nMax Progress: 40\n"), std::string::npos) << leagues;
}

TEST_F(DeveloperPage, TheServerAddressIsShownWithoutItsCredentials) {
  if constexpr (!engine::kDevelopmentBuild) GTEST_SKIP() << "a release build has no page";
  Play("http://builder:hunter2@127.0.0.1:9");
  const std::string shown = Read("GamePlay", "ConnectedServer");
  EXPECT_EQ(shown.rfind("GM : ", 0), 0u) << shown;
  EXPECT_NE(shown.find("127.0.0.1:9/tracker"), std::string::npos) << shown;
  for (const std::string& entry : {std::string("hunter2"), std::string("builder"), std::string("the-secret-key")})
    EXPECT_EQ(shown.find(entry), std::string::npos) << shown;
  for (const engine::DevEntry* e : Dev().Entries(kPage)) {
    if (e->kind == engine::DevEntryKind::Action) continue;
    const std::string text = Dev().ReadText(kPage, e->category, e->label).value_or("");
    EXPECT_EQ(text.find("the-secret-key"), std::string::npos) << e->label;
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << e->label;
  }
}

TEST_F(DeveloperPage, TheTestActionsReachTheServicesAndAnErrorIsLoggedNotThrown) {
  if constexpr (!engine::kDevelopmentBuild) GTEST_SKIP() << "a release build has no page";
  Play();
  ASSERT_TRUE(run->RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 5));
  EXPECT_TRUE(Dev().Invoke(kPage, "Ads", "StartRewarded"));
  ASSERT_TRUE(run->RunUntil([&] { return run->Logged("Rewarded finished with: "); }, 10));
  EXPECT_EQ(run->LogCount("Rewarded finished with: Watched"), 1);
  EXPECT_EQ(
      run->trace().Count("RewardedVideoFinished(" + std::string(DeveloperOptions::kRewardedTestReason) + ",Watched)"),
      1);
  EXPECT_TRUE(Dev().Invoke(kPage, "Ads", "ToggleAds"));
  EXPECT_TRUE(Dev().Invoke(kPage, "Crash Reporting Test", "ThrowException"));
  EXPECT_TRUE(run->Logged("Test Exception"));
  run->RunFor(0.5);
  EXPECT_FALSE(run->world().HasQuit()) << "play goes on";
}

TEST(IDCheckerTest, NamesEachIdFoundMoreThanOnceOnce) {
  using Ids = std::vector<std::string>;
  const std::pair<Ids, Ids> cases[] = {
      {{}, {}},
      {{"a1.checkin.1", "a1.gate.1"}, {}},
      {{"a1.gate.1", "a1.checkin.1", "a1.gate.1", "a1.gate.1", "a1.checkin.1"}, {"a1.gate.1", "a1.checkin.1"}},
  };
  for (const auto& [ids, conflicts] : cases) EXPECT_EQ(IDChecker::Conflicts(ids), conflicts);
}

TEST(FakeCursorTest, KAndLWalkTheImagesSpaceSwitchesToTheSystemPointerAndOnlyInADeveloperBuild) {
  engine::test::SimWorld sim;
  engine::World& world = sim.world();
  engine::EventSystem& events = engine::EventSystem::Of(world);
  engine::GameObject& go = world.CreateGameObject("FakeCursor");
  go.SetActive(false);
  auto& cursor = go.AddComponent<FakeCursor>();
  std::vector<engine::Image*> images;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& image = world.CreateGameObject("Cursor" + std::to_string(i), &go.GetTransform());
    images.push_back(&image.AddComponent<engine::Image>());
    cursor._cursors.emplace_back(images.back());
  }
  go.SetActive(true);
  auto shown = [&] {
    int index = -1;
    int count = 0;
    for (int i = 0; i < 3; ++i)
      if (images[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf()) {
        index = i;
        ++count;
      }
    return count > 1 ? -2 : index;
  };
  struct Press {
    engine::Key key;
    int shownAfter;  ///< the cursor image showing (-1 none), in a developer build
    bool systemPointer;
  };
  const Press presses[] = {
      {engine::Key::None, 0, false}, {engine::Key::K, 2, false},     {engine::Key::K, 1, false},
      {engine::Key::L, 2, false},    {engine::Key::L, 0, false},     {engine::Key::Space, -1, true},
      {engine::Key::L, -1, true},    {engine::Key::Space, 1, false},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(static_cast<int>(p.key));
    if (p.key != engine::Key::None) events.QueueKeyDown(p.key);
    sim.Step();
    sim.Step();
    if constexpr (engine::kDevelopmentBuild) {
      EXPECT_EQ(shown(), p.shownAfter);
      EXPECT_EQ(events.CursorVisible(), p.systemPointer);
    } else {
      int active = 0;
      for (const engine::Image* image : images) active += image->GetGameObject().ActiveSelf() ? 1 : 0;
      EXPECT_EQ(active, 3) << "as the scene left them: nothing runs";
      EXPECT_TRUE(events.CursorVisible());
    }
  }
  go.SetActive(false);
  EXPECT_TRUE(events.CursorVisible()) << "disabled, the system pointer shows";
}

}  // namespace
}  // namespace airport
