// The mission card: opening on a set mission, following its progress, claiming a complete one by
// itself, the waiting list, and the mission switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/QuestManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/MovingCoinAnimator.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

// The tests that watch a transition step the card by this frame, and the slack below allows six of
// them, 0.1 s.
constexpr double kCardFrame = 1.0 / 60.0;
// From a complete mission's open to its claim signal: scale-in, bar fill, claimed card out,
// pause, claimed card back.
constexpr double kOpenToClaim = QuestPanel::kOpenSeconds + QuestPanel::kProgressSeconds +
                                QuestPanel::kClaimedCardSeconds + QuestPanel::kClaimedCardPause +
                                QuestPanel::kClaimedCardSeconds;
// From the claim signal to the disabled canvas: the delay before closing, then the closing itself.
constexpr double kClaimToHidden = QuestPanel::kCloseDelay + QuestPanel::kCloseSeconds;
// Each step starts on the frame after the one before it ended.
constexpr double kCardSlack = 6 * kCardFrame;

engine::GameObject& Child(engine::World& w, engine::GameObject& parent, const char* name) {
  engine::GameObject& go = w.CreateGameObject(name);
  go.GetTransform().SetParent(&parent.GetTransform());
  return go;
}

/// A card of the heads-up display with every part, in a world whose mission switch is `missionsOn`.
struct MissionCard {
  // The order matters. The mission switch is delivered before the panel exists, and the panel's
  // fields are filled before the first step. After that step the tests expect the card to have
  // reported its start, and to be inactive if the switch is off.
  MissionCard(test::HudWorld& hudWorld, bool missionsOn) : hud(hudWorld) {
    test::HudWorld::DeliverRemote(missionsOn ? R"({"isMissionActive":true})" : R"({"isMissionActive":false})");
    engine::World& w = hud.world();
    engine::GameObject& hudRoot = w.CreateGameObject("Hud");
    hudRoot.AddComponent<engine::Canvas>();
    engine::GameObject& ticketCounter = Child(w, hudRoot, "Tickets");
    ticketCounter.GetTransform().SetPosition({900, 1800, 0});
    card = &w.CreateGameObject("Quest");
    card->GetTransform().SetParent(&hudRoot.GetTransform());
    // Deliberately not 1, so a card that opened at unit scale instead of its own would be noticed.
    card->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    canvas = &card->AddComponent<engine::Canvas>();
    // Starts disabled, because the tests read an enabled canvas as the sign that the card has
    // opened.
    canvas->SetEnabled(false);
    engine::GameObject& questButton = Child(w, *card, "Show");
    questButton.GetTransform().SetPosition({100, 1500, 0});
    engine::GameObject& claimButton = Child(w, *card, "Claim");
    engine::GameObject& claimed = Child(w, *card, "Claimed");
    drop = &Child(w, *card, "Drop");
    // Lies apart from the quest button at (100, 1500), so the claimed card's slide out and back
    // shows in its position.
    drop->GetTransform().SetPosition({500, 1000, 0});
    engine::GameObject& coinIcon = Child(w, *card, "CoinIcon");
    engine::GameObject& coins = Child(w, *card, "Coins");
    coinAnimator = &coins.AddComponent<MovingCoinAnimator>();
    for (int i = 0; i < 2; ++i) coinAnimator->_coins.emplace_back(&Child(w, coins, "Coin"));
    coinAnimator->SetTargetPosition(&ticketCounter);
    coinIcon.AddComponent<engine::RectTransform>();

    panel = &card->AddComponent<QuestPanel>();
    panel->_questIcon = &Child(w, *card, "Icon").AddComponent<engine::Image>();
    panel->_questDescription = &Child(w, *card, "Description").AddComponent<engine::Text>();
    panel->_questCurrentValue = &Child(w, *card, "Value").AddComponent<engine::Text>();
    panel->_questProggress = &Child(w, *card, "Bar").AddComponent<engine::Slider>();
    panel->_questButton = &questButton.AddComponent<engine::Button>();
    panel->_claimButton = &claimButton.AddComponent<engine::Button>();
    panel->_canvas = canvas;
    panel->_claimedCard = &claimed.AddComponent<engine::Image>();
    panel->_claimCardDropPosition = drop;
    panel->_movingCoinAnimator = coinAnimator;
    panel->_coinIcon = &coinIcon.AddComponent<engine::Image>();
    // The signal is static and shared by the panels, so the connection is kept as a member and
    // ends with the card. The listener captures `this`, so a MissionCard must not be copied or
    // moved.
    claims = QuestPanel::OnClaimButtonClicked.Add(engine::World::CurrentOwner(), [this] {
      ++claimCount;
      claimedAt = Now();
    });
    hud.sim().Step(kCardFrame);
  }

  [[nodiscard]] double Now() const { return hud.world().Time().time; }
  void Run(double seconds) { hud.sim().RunFor(seconds); }
  [[nodiscard]] float Scale() const { return card->GetTransform().LocalScale().x; }
  [[nodiscard]] engine::Vector3 ClaimedCardAt() const { return panel->_claimedCard->GetTransform().Position(); }
  /// Runs until the card shows `mission`, fully open; false after `timeout` s.
  bool RunUntilOpenOn(const std::shared_ptr<MissionData>& mission, double timeout = 1.0) {
    // Compares the record's address and not its contents. The second condition is needed because
    // the mission already shows while the card is still scaling in.
    return hud.sim().RunUntil([&] { return panel->ShownMission() == mission.get() && panel->UiEnabled(); }, timeout);
  }

  test::HudWorld& hud;
  engine::GameObject* card = nullptr;
  engine::GameObject* drop = nullptr;
  engine::Canvas* canvas = nullptr;
  MovingCoinAnimator* coinAnimator = nullptr;
  QuestPanel* panel = nullptr;
  engine::ScopedConnection claims;
  int claimCount = 0;
  // Negative until the first claim; after that, the time of the latest one.
  double claimedAt = -1;
};

// `done` sets the flag alone and leaves the progress as given, so a mission can be complete at 0
// of 3.
std::shared_ptr<MissionData> Mission(const char* description, std::int32_t initVal, std::int32_t targetVal,
                                     bool done = false) {
  auto m = std::make_shared<MissionData>();
  m->description = description;
  m->icon = "Icons/Ticket";
  m->initVal = initVal;
  m->targetVal = targetVal;
  m->isMissionSuccessful = done;
  return m;
}

// Follows one complete mission from being set to the hidden card, without a click. The two cases
// differ in whether the bar still has to fill before the claimed card plays.
TEST(QuestPanelTest, AMissionCompleteWhenSetOpensFillsPlaysTheClaimedCardClaimsOnceAndCloses) {
  struct Case {
    const char* name;
    std::int32_t initVal, targetVal;
    double fill;  // the bar's fill before the claimed card
  };
  const Case cases[] = {
      {"saved progress above the target shows the target", 70, 50, 0.0},
      {"done before its target (nothing left to do) fills the bar first", 0, 3, QuestPanel::kProgressSeconds},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::HudWorld hud;
    MissionCard c(hud, true);
    EXPECT_TRUE(QuestPanel::UIInitialized);
    EXPECT_EQ(c.Scale(), 0.0f) << "the card starts scaled to zero";
    std::shared_ptr<MissionData> done = Mission("Collect 50 tickets", k.initVal, k.targetVal, true);
    // Taken before the mission is raised; the claim time below is measured from here.
    const double setAt = c.Now();
    InGamePanel::OpenQuestUIElementPropagation.Raise(done);
    c.hud.sim().Step(kCardFrame);
    EXPECT_TRUE(c.canvas->IsEnabled()) << "opens the frame after it is set";
    EXPECT_EQ(c.panel->ShownDescription(), "Collect 50 tickets");
    EXPECT_EQ(c.panel->_questIcon->Sprite(), "Icons/Ticket");
    ASSERT_TRUE(c.RunUntilOpenOn(done));
    EXPECT_FLOAT_EQ(c.Scale(), 1.5f) << "open at its own scale";
    EXPECT_EQ(c.ClaimedCardAt(), c.panel->_questButton->GetTransform().Position())
        << "the claimed card waits on the quest button";
    c.hud.sim().Step(kCardFrame);
    EXPECT_FALSE(c.panel->_questButton->Interactable()) << "a claiming card's button is off";

    bool sawAtDrop = false;
    bool sawCoins = false;
    // Steps frame by frame because the visit to the drop position and the flying coins are passing
    // states that a single long run would skip over. The time limit ends the loop if no claim
    // comes, and the assertion after it then fails.
    while (c.claimCount == 0 && c.Now() - setAt < kOpenToClaim + 1.0) {
      c.hud.sim().Step(kCardFrame);
      // Exact equality can be met because the claimed card pauses at the drop position before
      // sliding back.
      sawAtDrop = sawAtDrop || c.ClaimedCardAt() == c.drop->GetTransform().Position();
      for (const auto& coin : c.coinAnimator->_coins) sawCoins = sawCoins || coin->ActiveSelf();
      // Checked on every frame up to the claim: the quest button stays visible and the claim
      // button stays hidden, even though the mission is complete.
      EXPECT_TRUE(c.panel->_questButton->GetGameObject().ActiveSelf());
      EXPECT_FALSE(c.panel->_claimButton->GetGameObject().ActiveSelf());
    }
    ASSERT_EQ(c.claimCount, 1);
    // kOpenToClaim contains one bar fill, which is taken out and replaced by the case's own. For
    // 70 of 50 that leaves no fill; for 0 of 3 the full sum remains.
    EXPECT_NEAR(c.claimedAt - setAt, kOpenToClaim - QuestPanel::kProgressSeconds + k.fill, kCardSlack);
    // Both cases end on the target, the first by capping 70 to 50 and the second by filling from 0
    // to 3.
    EXPECT_EQ(c.panel->ShownValueText(), QuestPanel::ValueText(static_cast<float>(k.targetVal), k.targetVal));
    EXPECT_FLOAT_EQ(c.panel->BarValue(), 1.0f);
    EXPECT_TRUE(sawAtDrop) << "the claimed card slid out";
    EXPECT_TRUE(sawCoins) << "the reward coins flew";
    EXPECT_EQ(c.ClaimedCardAt(), c.panel->_questButton->GetTransform().Position()) << "and slid back";

    c.Run(kClaimToHidden + kCardSlack);
    EXPECT_FALSE(c.canvas->IsEnabled());
    EXPECT_EQ(c.Scale(), 0.0f);
    EXPECT_FALSE(c.panel->UiEnabled());
    EXPECT_FALSE(c.panel->IsClosing());
    EXPECT_EQ(c.panel->WaitingCount(), 0u);
    // Leaves time for a repeated claim to show up after the card has closed.
    c.Run(5.0);
    EXPECT_EQ(c.claimCount, 1) << "claimed once";
  }
}

// The signal carries the new total and not an increase: starting at 2 of 10, a report of 7 leads
// to 7/10 and not 9/10. A report of 25 stops at 10/10 with the bar at 1.
TEST(QuestPanelTest, ProgressTweensTowardTheValueCappedAtTheTarget) {
  struct Case {
    const char* name;
    std::int32_t start, target, reported;
    const char* text;
    float bar;
  };
  const Case cases[] = {
      {"below the target", 2, 10, 7, "7/10", 0.7f},
      {"above the target shows the target and a full bar", 2, 10, 25, "10/10", 1.0f},
      {"amounts are short-formatted", 0, 20000, 15000, "15K/20K", 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::HudWorld hud;
    MissionCard c(hud, true);
    std::shared_ptr<MissionData> m = Mission("Board X passengers", k.start, k.target);
    InGamePanel::OpenQuestUIElementPropagation.Raise(m);
    ASSERT_TRUE(c.RunUntilOpenOn(m));
    // The starting value is there as soon as the card is open, before progress is reported.
    EXPECT_EQ(c.panel->ShownValueText(), QuestPanel::ValueText(static_cast<float>(k.start), k.target));
    QuestManager::MissionProgressUpdatedHandler.Raise(k.reported);
    c.Run(QuestPanel::kProgressSeconds + kCardSlack);
    EXPECT_EQ(c.panel->ShownValueText(), k.text);
    // The panel's own value and the text widget are checked separately, as the bar is below, so a
    // value that failed to reach the screen would be caught.
    EXPECT_EQ(c.panel->_questCurrentValue->GetText(), k.text);
    EXPECT_NEAR(c.panel->BarValue(), k.bar, 1e-5);
    EXPECT_NEAR(c.panel->_questProggress->Value(), k.bar, 1e-5);
    EXPECT_EQ(c.claimCount, 0) << "progress alone claims nothing";
  }
}

// An exact half goes to the even neighbour: 2.5 shows as 2, 3.5 as 4 and 0.5 as 0.
TEST(QuestPanelTest, TheValueShowsHalfToEvenWhileTheBarShowsTheExactShare) {
  struct Case {
    float value;
    std::int32_t target;
    const char* text;
  };
  const Case cases[] = {{2.5f, 10, "2/10"}, {3.5f, 10, "4/10"}, {2.49f, 10, "2/10"}, {0.5f, 3, "0/3"}};
  for (const Case& k : cases) EXPECT_EQ(QuestPanel::ValueText(k.value, k.target), k.text) << k.value;

  test::HudWorld hud;
  MissionCard c(hud, true);
  std::shared_ptr<MissionData> m = Mission("Screen X passengers", 0, 5);
  InGamePanel::OpenQuestUIElementPropagation.Raise(m);
  ASSERT_TRUE(c.RunUntilOpenOn(m));
  QuestManager::MissionProgressUpdatedHandler.Raise(5);
  bool sawFraction = false;
  // Fourteen frames, about 0.23 s, sample the tween from 0 to 5 while it runs.
  for (int f = 0; f < 14; ++f) {
    c.hud.sim().Step(kCardFrame);
    // Turns the bar's share back into a value, so a bar at 0.3 stands for 1.5 of 5, and expects
    // the text to be the rounded form of that same value.
    const float shown = c.panel->BarValue() * 5.0f;
    // Differences up to 0.05 are treated as whole, to leave out rounding noise. Without a
    // fractional frame the text comparison would say nothing about rounding.
    sawFraction = sawFraction || std::fabs(shown - std::round(shown)) > 0.05f;
    EXPECT_EQ(c.panel->ShownValueText(), QuestPanel::ValueText(shown, 5)) << "frame " << f;
  }
  EXPECT_TRUE(sawFraction) << "the bar moves between whole values";
}

TEST(QuestPanelTest, TwoMissionsShowOneAfterTheOther) {
  test::HudWorld hud;
  MissionCard c(hud, true);
  std::shared_ptr<MissionData> first = Mission("Build the check-in desk", 0, 1);
  std::shared_ptr<MissionData> second = Mission("Check in X passengers", 0, 13);
  InGamePanel::OpenQuestUIElementPropagation.Raise(first);
  InGamePanel::OpenQuestUIElementPropagation.Raise(second);
  ASSERT_TRUE(c.RunUntilOpenOn(first));
  // The mission on display still counts as waiting: the count is 2 while the first shows and falls
  // to 1 once its card has closed.
  EXPECT_EQ(c.panel->WaitingCount(), 2u);
  c.Run(1.0);
  EXPECT_EQ(c.panel->ShownMission(), first.get()) << "the second waits while the first shows";

  // The record is changed before the signals are raised, so whichever of the two the card reads,
  // it finds the same progress.
  first->initVal = 1;
  first->isMissionSuccessful = true;
  QuestManager::MissionProgressUpdatedHandler.Raise(1);
  // The argument does not decide the claim here: this test passes false, a later one passes true,
  // and a single claim follows in both.
  QuestManager::MissionProgressCompletedHandler.Raise(false);
  bool secondBeforeHidden = false;
  ASSERT_TRUE(c.hud.sim().RunUntil(
      [&] {
        // Evaluated while the simulation runs, so it catches the second mission showing even
        // briefly before the first was claimed.
        secondBeforeHidden = secondBeforeHidden || (c.panel->ShownMission() == second.get() && c.claimCount == 0);
        return c.claimCount == 1 && !c.canvas->IsEnabled();
      },
      kOpenToClaim + kClaimToHidden + 1.0));
  EXPECT_FALSE(secondBeforeHidden);
  EXPECT_EQ(c.panel->WaitingCount(), 1u);
  ASSERT_TRUE(c.RunUntilOpenOn(second));
  EXPECT_EQ(c.panel->ShownDescription(), "Check in X passengers");
  EXPECT_EQ(c.panel->ShownValueText(), "0/13");
  // Claiming the first mission turned the button off, so opening the next card has to turn it on
  // again.
  EXPECT_TRUE(c.panel->_questButton->Interactable()) << "the new card's button is on again";
  c.Run(5.0);
  EXPECT_EQ(c.claimCount, 1) << "the second is not complete";
}

// Covers a completion signal that arrives while the card is busy closing and cannot act on it. The
// card has to find the completion in the mission's record when it opens.
TEST(QuestPanelTest, AMissionDoneWhileTheCardBeforeItClosesClaimsOnceItOpens) {
  test::HudWorld hud;
  MissionCard c(hud, true);
  std::shared_ptr<MissionData> first = Mission("Collect X tickets", 50, 50, true);
  std::shared_ptr<MissionData> next = Mission("Build the check-in desk", 0, 1);
  // As the chain does: the claim sets the next mission at once, while the card still closes.
  engine::ScopedConnection chain = QuestPanel::OnClaimButtonClicked.Add(engine::World::CurrentOwner(), [&] {
    // Relies on the card's own listener, connected earlier, having counted the claim already. The
    // comparison with 1 keeps the second claim from setting the same mission again.
    if (c.claimCount == 1) InGamePanel::OpenQuestUIElementPropagation.Raise(next);
  });
  InGamePanel::OpenQuestUIElementPropagation.Raise(first);
  ASSERT_TRUE(c.hud.sim().RunUntil([&] { return c.claimCount == 1; }, kOpenToClaim + 1.0));
  // The test depends on this moment: the signals below must arrive during the closing and not
  // after it.
  ASSERT_TRUE(c.panel->IsClosing());
  next->initVal = 1;
  next->isMissionSuccessful = true;
  QuestManager::MissionProgressUpdatedHandler.Raise(1);
  QuestManager::MissionProgressCompletedHandler.Raise(false);
  ASSERT_TRUE(c.RunUntilOpenOn(next, kClaimToHidden + 1.0));
  EXPECT_EQ(c.panel->ShownValueText(), "1/1") << "the record is read when its card opens";
  // Nothing is raised after the card opens, so a second claim can come only from the flag in the
  // record.
  ASSERT_TRUE(c.hud.sim().RunUntil([&] { return c.claimCount == 2; }, kOpenToClaim + 1.0))
      << "its completion, heard while the card before it closed, is read from the record";
}

TEST(QuestPanelTest, SignalsOutOfTurnAreIgnored) {
  test::HudWorld hud;
  MissionCard c(hud, true);
  // Raised with no mission set; the value text has to stay empty.
  QuestManager::MissionProgressUpdatedHandler.Raise(4);
  c.Run(0.5);
  EXPECT_EQ(c.panel->ShownValueText(), "") << "progress before any card";

  std::shared_ptr<MissionData> m = Mission("Collect X tickets", 0, 50);
  InGamePanel::OpenQuestUIElementPropagation.Raise(m);
  ASSERT_TRUE(c.RunUntilOpenOn(m));
  m->initVal = 50;
  m->isMissionSuccessful = true;
  // Completes the mission without a progress signal before it; the claim still follows.
  QuestManager::MissionProgressCompletedHandler.Raise(true);
  c.Run(1.0);
  ASSERT_TRUE(c.panel->IsClosing());
  // Both signals come while the card is closing after its claim. Neither a second completion nor a
  // lower progress value may start it again.
  QuestManager::MissionProgressCompletedHandler.Raise(true);
  QuestManager::MissionProgressUpdatedHandler.Raise(3);
  // Long enough for another full round from opening to hidden, so a second claim would have
  // happened by the check.
  c.Run(kOpenToClaim + kClaimToHidden);
  EXPECT_EQ(c.claimCount, 1) << "a completion while claiming claims nothing more";
  EXPECT_FALSE(c.canvas->IsEnabled());
}

TEST(QuestPanelTest, TheQuestButtonAsksForTheMissionsPlace) {
  test::HudWorld hud;
  MissionCard c(hud, true);
  int asked = 0;
  engine::ScopedConnection heard =
      QuestPanel::OnQuestButtonClicked.Add(engine::World::CurrentOwner(), [&asked] { ++asked; });
  std::shared_ptr<MissionData> m = Mission("Wake up X sleeping staff", 0, 3);
  InGamePanel::OpenQuestUIElementPropagation.Raise(m);
  ASSERT_TRUE(c.RunUntilOpenOn(m));
  // The click is answered within the call, as no step runs before the count is read. It asks for
  // the place and claims nothing.
  EXPECT_TRUE(c.panel->_questButton->Click());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(c.claimCount, 0);
}

TEST(QuestPanelTest, WithTheMissionSwitchOffTheCardStaysHiddenAndStillReportsItsStart) {
  test::HudWorld hud;
  MissionCard c(hud, false);
  // The start is reported even though the card is switched off, so code waiting for this flag is
  // not held up.
  EXPECT_TRUE(QuestPanel::UIInitialized);
  EXPECT_FALSE(c.card->ActiveSelf());
  std::shared_ptr<MissionData> done = Mission("Collect 50 tickets", 50, 50, true);
  InGamePanel::OpenQuestUIElementPropagation.Raise(done);
  // As long as a complete mission would need to open, claim and close, so the absence of a claim
  // is not merely a matter of timing.
  c.Run(kOpenToClaim + kClaimToHidden);
  EXPECT_FALSE(c.canvas->IsEnabled());
  EXPECT_EQ(c.panel->ShownMission(), nullptr);
  EXPECT_EQ(c.claimCount, 0);
}

// Runs the real launch instead of a hand-built card, once with each switch setting, to check that
// the display contains the card and that the mission chain feeds it.
TEST(QuestPanelInTheDisplayTest, TheFirstAirportsCardShowsTheChainsFirstMissionOnlyWithTheSwitchOn) {
  for (const bool missionsOn : {false, true}) {
    SCOPED_TRACE(missionsOn ? "missions on" : "missions off");
    test::TempFolder install;
    test::LevelRun run(install);
    run.Start();
    // The setting is stored first and then read by the offline initialisation. Both happen before
    // the boot scene loads, so the switch is in place when the card starts.
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey,
                                         missionsOn ? R"({"isMissionActive":true})" : R"({"isMissionActive":false})"));
    QorGm::RemoteSettings().InitializeOffline();
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    // With the switch off the card's object is inactive, yet the search has to find it in both
    // passes.
    const QuestPanel* card = run.world().FindObjectOfType<QuestPanel>(true);
    ASSERT_NE(card, nullptr) << "the display holds the card";
    EXPECT_TRUE(QuestPanel::UIInitialized);
    EXPECT_EQ(card->GetGameObject().ActiveSelf(), missionsOn);
    EXPECT_EQ(card->IsCardShown(), missionsOn);
    // The remaining checks need a mission on display, which exists only with the switch on.
    if (!missionsOn) continue;
    EXPECT_TRUE(card->UiEnabled());
    EXPECT_EQ(card->ShownDescription(), "Collect 50 tickets");
    EXPECT_EQ(card->ShownValueText(), "0/50");
  }
}

}  // namespace
}  // namespace airport
