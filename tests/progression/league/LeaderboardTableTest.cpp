// The league table on a code-made panel part: the first update of a new save, the climb to position
// 1 and the move to the next league, the reorder times, the rows in order around the player after
// the animation, the cups and the caption, a panel closed early, a completed table, and the flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "progression/league/CountryFlagsContainer.h"
#include "progression/league/LeaderboardCompetitorElement.h"
#include "progression/league/LeaderboardCompetitorsFrame.h"
#include "progression/league/LeaderboardDatabase.h"
#include "progression/league/LeaderboardLeagueIndicatorElement.h"
#include "progression/league/LeaderboardTableElement.h"
#include "tests/airport/game/GameRun.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/navigation/ContentBase.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PanelManager.h"

namespace airport {
namespace {

// Builds the league table's objects in code inside a simulated run and checks what an update, its
// animation and a reset leave in the saved data, texts, images and row places. A case makes a
// LeagueRun, may write a saved league and position, and calls UpdateLeaderboard(), which picks the
// league and draws the progress; the animation then moves the rows and saves the new position. The
// saved pair lives in the PlayerData singleton, so it is written after the run exists and before
// the update. The last case reads the real level end panel.
constexpr float kRowStep = 55.5f;

/// Five leagues as the content has them, the gain bounds given.
std::vector<LeagueData> Leagues(std::int32_t low = 20, std::int32_t high = 40) {
  std::vector<LeagueData> leagues;
  const std::array<const char*, 5> names = {"BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND"};
  // The player counts fall from 500 at i = 0 to 100 at i = 4. The leagues share one pair of gain
  // bounds, so passing low equal to high makes the draw certain.
  for (std::int32_t i = 0; i < 5; ++i)
    leagues.push_back(LeagueData{names[static_cast<std::size_t>(i)], 500 - 100 * i, low, high});
  return leagues;
}

/// The slot a row stands in, counted from 0 at the top.
int SlotOf(const LeaderboardCompetitorElement& row) {
  // The top row at y = 111 gives 0 / 55.5 = slot 0 and the bottom one at -111 gives 222 / 55.5 =
  // slot 4. Rounding absorbs the small float error that the animation leaves in y.
  return static_cast<int>(std::lround((2.0f * kRowStep - row.AnchoredPosition().y) / kRowStep));
}

/// A run with its player data and the table built in code: five rows 55.5 apart (top at 111),
/// five cups, the database with a flags container.
class LeagueRun {
 public:
  explicit LeagueRun(std::uint64_t seed = 1, std::vector<LeagueData> leagues = Leagues()) : run(install, Def(seed)) {
    run.StartPlayerData();
    engine::World& w = run.world();
    engine::GameObject& root = w.CreateGameObject("Leaderboard");
    root.AddComponent<engine::RectTransform>();
    engine::GameObject& flagsGo = w.CreateGameObject("Flags", &root.GetTransform());
    flags = &flagsGo.AddComponent<CountryFlagsContainer>();
    flags->_defaultFlag = "flag_default";
    // The keys are country codes: "row" is the one expected for the player of a new save, not a
    // table row. They are lower case, while the flags case also looks up "US".
    flags->_flags.Set("row", "flag_row");
    flags->_flags.Set("us", "flag_us");
    auto& database = w.CreateGameObject("Database", &root.GetTransform()).AddComponent<LeaderboardDatabase>();
    database._countryFlagsContainer = flags;
    engine::GameObject& frameGo = w.CreateGameObject("Frame", &root.GetTransform());
    frameGo.AddComponent<engine::RectTransform>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& rowGo = w.CreateGameObject("Row" + std::to_string(i), &frameGo.GetTransform());
      auto& rect = rowGo.AddComponent<engine::RectTransform>();
      // Row 0 stands at 111, row 2 at 0 and row 4 at -111, the layout SlotOf() turns back into
      // slot numbers.
      rect.SetAnchoredPosition(engine::Vector2{0, kRowStep * static_cast<float>(2 - i)});
      auto& row = rowGo.AddComponent<LeaderboardCompetitorElement>();
      row._playerNameText = &w.CreateGameObject("Name", &rowGo.GetTransform()).AddComponent<engine::Text>();
      row._playerPositionText = &w.CreateGameObject("Position", &rowGo.GetTransform()).AddComponent<engine::Text>();
      row._outerFrame = &w.CreateGameObject("Frame", &rowGo.GetTransform()).AddComponent<engine::Image>();
      row._countryFlag = &w.CreateGameObject("Flag", &rowGo.GetTransform()).AddComponent<engine::Image>();
      row._outerFrameForFirstPosition = "frame_first";
      row._outerFrameForNonFirstPosition = "frame_other";
      rows.push_back(&row);
    }
    frame = &frameGo.AddComponent<LeaderboardCompetitorsFrame>();
    frame->_database = &database;
    // The frame gets the rows in the order of `rows`, top to bottom, so an index from
    // PlayerArrayPosition() can be used on either list.
    for (LeaderboardCompetitorElement* row : rows) frame->_competitorElements.emplace_back(row);
    table = &root.AddComponent<LeaderboardTableElement>();
    table->_competitorsFrame = frame;
    table->_leagueIndicatorText = &w.CreateGameObject("Caption", &root.GetTransform()).AddComponent<engine::Text>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& cupGo = w.CreateGameObject("Cup" + std::to_string(i), &root.GetTransform());
      auto& cup = cupGo.AddComponent<LeaderboardLeagueIndicatorElement>();
      // Each cup gets four image objects of its own, so a case can check the active state of each
      // one separately.
      for (auto* image : {&cup._background, &cup._outerFrame, &cup._disabledCupImage, &cup._enabledCupImage})
        *image = &w.CreateGameObject("Image", &cupGo.GetTransform()).AddComponent<engine::Image>();
      cups.push_back(&cup);
      table->_leagueIndicatorElements.emplace_back(&cup);
    }
    table->_leagueData = std::move(leagues);
    // The step comes after all fields are wired, so the first simulated frame already meets a
    // complete table.
    run.sim().Step();
  }

  // Static because the constructor calls it while `run` is still being initialized. The seed makes
  // the random draws of a case repeatable.
  static test::GameRunDef Def(std::uint64_t seed) {
    test::GameRunDef def;
    def.randomSeed = seed;
    return def;
  }
  // Sets the league and the position as a pair, since the next update starts from both: position 1
  // in a league that has a successor means a move, and any other keeps the league.
  static void Saved(std::int32_t league, std::int32_t position) {
    PlayerData::Instance().SetLeaderboardLeagueIndex(league);
    PlayerData::Instance().SetLeaderboardPosition(position);
  }
  [[nodiscard]] static std::int32_t SavedLeague() { return PlayerData::Instance().LeaderboardLeagueIndex(); }
  [[nodiscard]] static std::int32_t SavedPosition() { return PlayerData::Instance().LeaderboardPosition(); }
  [[nodiscard]] LeaderboardCompetitorElement& Player() const { return *frame->PlayerElement(); }
  /// Plays the animation to its end; true when its completion came.
  bool Animate() {
    // The limit of 5 simulated seconds leaves room for the longest animation, 0.5 + 2.0 + 0.5 = 3
    // seconds; false means that the completion did not come in time.
    bool done = false;
    table->PlayUpdateAnimation([&done] { done = true; });
    return run.sim().RunUntil([&done] { return done; }, 5.0);
  }

  // Has to stay declared before `run`: the run is constructed with this folder and must be
  // destroyed before it.
  test::TempFolder install;
  test::GameRun run;
  CountryFlagsContainer* flags = nullptr;
  LeaderboardCompetitorsFrame* frame = nullptr;
  LeaderboardTableElement* table = nullptr;
  std::vector<LeaderboardCompetitorElement*> rows;
  std::vector<LeaderboardLeagueIndicatorElement*> cups;
};

TEST(LeaderboardTableTest, ANewSaveStartsAtTheFirstLeaguesCountAndEndsWithTheRowsInOrderAroundIt) {
  // Several seeds are played because the progress is a random draw, and the final order of the
  // rows has to hold whatever amount they travel.
  for (const std::uint64_t seed : {1u, 2u, 3u, 7u, 11u}) {
    SCOPED_TRACE(seed);
    LeagueRun l(seed);
    ASSERT_EQ(LeagueRun::SavedLeague(), -1) << "a new save";
    l.table->Initialize();
    l.table->UpdateLeaderboard();
    EXPECT_EQ(LeagueRun::SavedLeague(), 0);
    EXPECT_EQ(LeagueRun::SavedPosition(), 500) << "the league's start is saved with its index";
    EXPECT_EQ(l.Player()._playerPositionText->GetText(), "#500");
    EXPECT_EQ(l.Player()._playerNameText->GetText(), "YOU");
    EXPECT_EQ(l.Player()._countryFlag->Sprite(), "flag_row");
    const std::int32_t progress = l.table->Progress();
    ASSERT_GE(progress, 20);
    ASSERT_LE(progress, 40);
    int settled = 0;
    // Declared after `settled`, so the handler is disconnected before the counter it refers to
    // goes out of scope. It has to be a named variable to stay connected during the animation.
    engine::ScopedConnection heard =
        l.table->ProgressUpdateCompleted.Add(engine::World::CurrentOwner(), [&settled] { ++settled; });
    ASSERT_TRUE(l.Animate());
    // The progress counts places gained, so it is subtracted: a draw of 20 to 40 from 500 ends
    // between 480 and 460.
    const std::int32_t now = 500 - progress;
    EXPECT_EQ(LeagueRun::SavedPosition(), now);
    EXPECT_GE(now, 460);
    EXPECT_LE(now, 480);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(l.Player()._playerPositionText->GetText(), "#" + std::to_string(now));
    const std::int32_t k = l.frame->PlayerArrayPosition();
    EXPECT_EQ(k, 2);
    // Each row shows the position of the slot it ended in, counted from the player's.
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
      LeaderboardCompetitorElement& row = *l.rows[i];
      // The slot decides, not the array index, as the rows travel more slots than the table has
      // and end in another order. With now = 470 and k = 2, slot 0 shows 468 and slot 4 shows 472.
      EXPECT_EQ(row.Position, now + SlotOf(row) - k) << "row " << i;
      EXPECT_EQ(row._playerPositionText->GetText(), "#" + std::to_string(row.Position)) << "row " << i;
      EXPECT_FALSE(row.IsMoving());
      EXPECT_TRUE(row.IsMasked());
    }
    // Every row ends on a slot: the five slots are taken once each.
    std::vector<float> slots;
    for (LeaderboardCompetitorElement* row : l.rows) slots.push_back(row->AnchoredPosition().y);
    // Two rows in one slot would show the same position and pass the check above, so the heights
    // are compared as a set. Ascending order puts the bottom first: -111 at i = 0 up to 111 at i =
    // 4.
    std::sort(slots.begin(), slots.end());
    for (std::size_t i = 0; i < slots.size(); ++i)
      EXPECT_NEAR(slots[i], kRowStep * (static_cast<float>(i) - 2.0f), 0.01f);
  }
}

TEST(LeaderboardTableTest, PositionThreeReachesOneAndTheNextUpdateMovesToTheNextLeague) {
  LeagueRun l(1, Leagues(10, 10));
  LeagueRun::Saved(0, 3);
  l.table->UpdateLeaderboard();
  EXPECT_EQ(l.table->Progress(), 2) << "a draw of 10 is capped at the first place";
  EXPECT_EQ(l.frame->PlayerArrayPosition(), 1);
  // The first-place frame is expected right after the update, before the animation has brought the
  // player to position 1.
  EXPECT_EQ(l.Player()._outerFrame->Sprite(), "frame_first");
  EXPECT_TRUE(l.Player()._outerFrame->GetGameObject().ActiveSelf());
  for (LeaderboardCompetitorElement* row : l.rows)
    EXPECT_EQ(row->_outerFrame->GetGameObject().ActiveSelf(), row == &l.Player());
  ASSERT_TRUE(l.Animate());
  EXPECT_EQ(LeagueRun::SavedPosition(), 1);
  // Reaching position 1 does not change the league by itself; the move belongs to the next update.
  EXPECT_EQ(LeagueRun::SavedLeague(), 0);
  l.table->Reset();
  l.table->UpdateLeaderboard();
  EXPECT_EQ(LeagueRun::SavedLeague(), 1);
  // The new league's start of 400 is saved at once, but the drawn 10 places are not taken off
  // until an animation plays.
  EXPECT_EQ(LeagueRun::SavedPosition(), 400);
  EXPECT_EQ(l.table->PlayerCurrentPosition(), 400);
  EXPECT_EQ(l.table->Progress(), 10);
  EXPECT_EQ(l.Player()._outerFrame->Sprite(), "frame_other");
}

TEST(LeaderboardTableTest, APanelClosedBeforeItsAnimationSkipsNoLeague) {
  LeagueRun l;
  // Position 1 in league 1 makes the first update move to league 2 and save its start of 300. The
  // second update then finds 300, not 1, and stays; were the index saved without the position, it
  // would move on to league 3.
  LeagueRun::Saved(1, 1);
  l.table->UpdateLeaderboard();
  ASSERT_EQ(l.table->CurrentLeagueIndex(), 2);
  l.table->Reset();  // closed before the animation
  l.table->UpdateLeaderboard();
  EXPECT_EQ(l.table->CurrentLeagueIndex(), 2) << "still the league it moved to";
  EXPECT_EQ(LeagueRun::SavedLeague(), 2);
  EXPECT_EQ(LeagueRun::SavedPosition(), 300);
}

TEST(LeaderboardTableTest, TheCupsAndTheCaptionFollowTheCurrentLeague) {
  LeagueRun l;
  LeagueRun::Saved(2, 250);
  l.table->UpdateLeaderboard();
  EXPECT_EQ(l.table->_leagueIndicatorText->GetText(), "GOLD LEAGUE");
  const LeagueIndicatorState expected[] = {LeagueIndicatorState::Passed, LeagueIndicatorState::Passed,
                                           LeagueIndicatorState::Current, LeagueIndicatorState::Locked,
                                           LeagueIndicatorState::Locked};
  for (std::size_t i = 0; i < l.cups.size(); ++i) {
    SCOPED_TRACE(i);
    const LeaderboardLeagueIndicatorElement& cup = *l.cups[i];
    EXPECT_EQ(cup.State(), expected[i]);
    // The background and outer frame mark the current cup alone, while the enabled cup image also
    // stays on for passed leagues. The enabled and disabled images are opposites: one of the two
    // is active in each state.
    const bool current = expected[i] == LeagueIndicatorState::Current;
    EXPECT_EQ(cup._background->GetGameObject().ActiveSelf(), current);
    EXPECT_EQ(cup._outerFrame->GetGameObject().ActiveSelf(), current);
    EXPECT_EQ(cup._enabledCupImage->GetGameObject().ActiveSelf(), expected[i] != LeagueIndicatorState::Locked);
    EXPECT_EQ(cup._disabledCupImage->GetGameObject().ActiveSelf(), expected[i] == LeagueIndicatorState::Locked);
  }
}

TEST(LeaderboardTableTest, ACompletedTableStaysAtTheTopAndEndsItsAnimationAtOnce) {
  LeagueRun l;
  // League 4 is the last of the five and position 1 leaves 1 - 1 = 0 places to gain, so there is
  // neither a move nor any progress.
  LeagueRun::Saved(4, 1);
  l.table->UpdateLeaderboard();
  EXPECT_EQ(l.table->CurrentLeagueIndex(), 4);
  EXPECT_EQ(l.table->Progress(), 0);
  EXPECT_TRUE(l.table->IsLeaderboardCompleted());
  bool done = false;
  l.table->PlayUpdateAnimation([&done] { done = true; });
  // No step runs between the call and this check, so the completion has to come from inside
  // PlayUpdateAnimation().
  EXPECT_TRUE(done) << "at once";
  EXPECT_EQ(LeagueRun::SavedPosition(), 1);
  EXPECT_EQ(LeagueRun::SavedLeague(), 4);
}

TEST(LeaderboardTableTest, TheReorderTakesLongerWithTheProgressUpToTwentyPlaces) {
  // The expected time is 0.5 + 1.5 × (p - 1) / 19 with p held between 1 and 20: p = 11 gives 0.5 +
  // 15 / 19, and 25 gives the same 2.0 as 20.
  const std::pair<std::int32_t, float> cases[] = {
      {0, 0.5f}, {1, 0.5f}, {2, 0.5f + 1.5f / 19.0f}, {11, 0.5f + 15.0f / 19.0f}, {20, 2.0f}, {25, 2.0f}};
  for (const auto& [progress, seconds] : cases)
    EXPECT_FLOAT_EQ(LeaderboardTableElement::ReorderTimeOf(progress), seconds) << progress;
  // The whole animation: the scale-up, the reorder and the scale-back.
  LeagueRun l(1, Leagues(25, 25));
  LeagueRun::Saved(0, 100);
  l.table->UpdateLeaderboard();
  bool done = false;
  const double start = l.run.world().Time().time;
  l.table->PlayUpdateAnimation([&done] { done = true; });
  l.run.sim().RunUntil([&done] { return done; }, 5.0);
  // A certain draw of 25 puts the reorder at its longest, 2.0 seconds. The tolerance of 0.05
  // covers about three frames of 1/60 second.
  EXPECT_NEAR(l.run.world().Time().time - start, 0.5 + 2.0 + 0.5, 0.05);
}

TEST(LeaderboardTableTest, SevenPlacesWithThePlayerInTheMiddleGiveTheTopTwoRowsOneSlotMore) {
  LeagueRun l(1, Leagues(7, 7));
  LeagueRun::Saved(0, 100);
  l.table->UpdateLeaderboard();
  ASSERT_EQ(l.frame->PlayerArrayPosition(), 2);
  l.table->PlayUpdateAnimation({});
  l.run.sim().RunFor(0.6);  // past the scale-up: the rows move
  std::vector<float> before;
  for (LeaderboardCompetitorElement* row : l.rows) before.push_back(row->AnchoredPosition().y);
  l.run.sim().Step();
  // Each row moves (a × 55.5 + 7 × 55.5) / t a second: a = 1 for the two rows above the player.
  const float t = LeaderboardTableElement::ReorderTimeOf(7);
  // How far a row moves in one frame for each slot it has to travel. For 7 places t is 0.5 + 9 /
  // 19, about 0.974 seconds, so this is about 0.95: rows going 7 slots move 6.65 a frame and those
  // going 8 move 7.6.
  const float slot = kRowStep / t / 60.0f;
  // Counted round the five slots, rows 0 and 1 go 8 slots to slots 3 and 4, and rows 3 and 4 go 7
  // to slots 0 and 1. With only 7, row 0 would land on slot 2, where the player stays.
  const float extra[] = {1, 1, 0, 0, 0};
  for (std::size_t i = 0; i < l.rows.size(); ++i) {
    if (i == 2) continue;
    EXPECT_NEAR(before[i] - l.rows[i]->AnchoredPosition().y, (7.0f + extra[i]) * slot, 0.01f) << "row " << i;
  }
  EXPECT_EQ(l.rows[2]->AnchoredPosition().y, before[2]) << "the player's row stays in place";
  l.run.sim().RunFor(3.0);
  for (std::size_t i = 0; i < l.rows.size(); ++i)
    EXPECT_EQ(l.rows[i]->Position, 93 + SlotOf(*l.rows[i]) - 2) << "row " << i;
}

TEST(LeaderboardTableTest, FlagsFallBackToTheDefaultAndAnEmptyCodeIsLogged) {
  LeagueRun l;
  EXPECT_EQ(l.flags->GetFlag("US"), "flag_us");
  // An unknown code and an empty one both give the default flag; the log message is checked for
  // the empty one.
  EXPECT_EQ(l.flags->GetFlag("xx"), "flag_default");
  EXPECT_EQ(l.flags->GetFlag(""), "flag_default");
  EXPECT_TRUE(l.run.Logged("Country Code is NULL or EMPTY!!!"));
  // The result is a key of the flag table, not a sprite name, and either of the two keys is a
  // valid draw.
  const std::string code = l.flags->GetRandomCountryCode();
  EXPECT_TRUE(code == "row" || code == "us") << code;
}

TEST(LeaderboardTableTest, TheLevelEndPanelHoldsFiveLeaguesFromFiveHundredDownAndFiveRows) {
  test::TempFolder install;
  test::LevelRun run(install);
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  ContentBase* panel = Nav::Panel()->FindDefinition(GameContentTypes::GameOverPanel);
  ASSERT_NE(panel, nullptr);
  const auto* table = panel->GetGameObject().GetComponentInChildren<LeaderboardTableElement>(true);
  ASSERT_NE(table, nullptr);
  const std::vector<LeagueData>& leagues = table->LeagueDataList();
  ASSERT_EQ(leagues.size(), 5u);
  for (std::size_t i = 0; i < leagues.size(); ++i) {
    EXPECT_EQ(leagues[i].PlayerCount, 500 - 100 * static_cast<std::int32_t>(i));
    EXPECT_EQ(leagues[i].MINProgressAmount, 20);
    EXPECT_EQ(leagues[i].MAXProgressAmount, 40);
  }
  const LeaderboardCompetitorsFrame* frame = table->_competitorsFrame.Get();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->_competitorElements.size(), 5u);
  // Only the gaps between neighbours are compared, so the panel may place its rows anywhere. A
  // positive gap also proves that the elements are listed from top to bottom, as in the code-made
  // table.
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_NEAR(
        frame->_competitorElements[i - 1]->AnchoredPosition().y - frame->_competitorElements[i]->AnchoredPosition().y,
        kRowStep, 1e-4f);
}

}  // namespace
}  // namespace airport
