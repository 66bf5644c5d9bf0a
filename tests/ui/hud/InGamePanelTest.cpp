// The heads-up display in the first airport: opened by the level start with the level, the counter a
// purchase through a buy zone raises, the top-left toggles; and the loading panel's rest of the pacing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "tests/airport/game/GameRun.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/LoadingPanel.h"
#include "ui/hud/UnlockedAreaElement.h"
#include "ui/navigation/ContentManagerBase.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

using test::LevelRun;

// Time tolerances below are counted in frames of 1/60 s, so three frames allow 0.05 s.
constexpr double kPanelFrame = 1.0 / 60.0;

/// The first airport of a new game, in play.
struct FirstAirport : ::testing::Test {
  // Declared before the run that is built from it: members are destroyed in reverse order, so the
  // folder outlives the run.
  test::TempFolder install;
  LevelRun run{install};

  // A failed ASSERT here keeps the test body from running, which is why the tests below use
  // InGamePanel::Instance() without checking it for null.
  void SetUp() override {
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    ASSERT_NE(InGamePanel::Instance(), nullptr);
  }
  // Matches the exact object name and returns the first hit, or null when nothing matches, so a
  // caller has to assert on the result before using it.
  [[nodiscard]] BuildingContainer* BuyZone(const char* name) {
    engine::GameObject& level = InGameController::Instance()->CurrentLevel->GetGameObject();
    for (BuildingContainer* c : level.GetComponentsInChildren<BuildingContainer>(true))
      if (c->GetGameObject().Name() == name) return c;
    return nullptr;
  }
  static UnlockedAreaElement& Counter() { return *InGamePanel::Instance()->GetUnlockedAreaElement(); }
};

// Does without the fixture because the player level has to be set after Start and before the boot
// scene loads. Two levels are tried, so a fixed text cannot pass.
TEST(InGamePanelStartTest, TheLevelStartOpensTheDisplayReadingTheLevelAndTheTextFollowsIt) {
  for (const std::int32_t level : {1, 7}) {
    SCOPED_TRACE(level);
    test::TempFolder install;
    LevelRun run(install);
    std::vector<std::string> panels;
    // Connected before Start, so panel changes during the whole launch are recorded. The vector is
    // declared first and therefore outlives the connection that writes to it.
    engine::ScopedConnection heard = ContentManagerBase::ActiveContentTypeChanged.Add(
        engine::World::CurrentOwner(), [&panels](const std::string& id) { panels.push_back(id); });
    run.Start();
    PlayerData::Instance().SetPlayerLevel(level);
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(0.5);
    // Comparing the whole list demands exactly one change: another panel shown first, or the
    // display opened twice, would fail here.
    EXPECT_EQ(panels, std::vector<std::string>{GameContentTypes::InGamePanel});
    InGamePanel* hud = InGamePanel::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Nav::Panel()->ActiveView(), hud);
    EXPECT_TRUE(hud->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(hud->_levelText->GetText(), "LEVEL " + std::to_string(level));
    // No simulation step follows this call, so the text has to change within it and not on a later
    // frame.
    PlayerData::Instance().SetPlayerLevel(level + 1);
    EXPECT_EQ(hud->_levelText->GetText(), "LEVEL " + std::to_string(level + 1)) << "not stale after a level up";
  }
}

TEST_F(FirstAirport, APurchaseThroughTheBuyZoneAddsOneToTheCounter32SecondsLater) {
  BuildingContainer* desk = BuyZone("a1.checkin.1");
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(desk->ClosedActivationZoneBehaviour(), nullptr);
  const std::int32_t before = Counter().AreaCount();
  // Negative means not yet opened. The listener stores the time of the first activation and leaves
  // it alone if another building activates later.
  double openedAt = -1;
  engine::ScopedConnection opened = BuildingContainer::OnBuildingActivated.Add(engine::World::CurrentOwner(), [&] {
    if (openedAt < 0) openedAt = run.Now();
  });
  // The money is granted before the player is put into the zone, so there is something to pay with
  // from the first moment there.
  AutoSaveManager::GainAndSave(1000);
  PlayerController::Find()->GetTransform().SetPosition(
      desk->ClosedActivationZoneBehaviour()->GetTransform().Position());
  ASSERT_TRUE(run.sim().RunUntil([&] { return openedAt >= 0; }, 30.0)) << "the player pays in the zone";

  double countedAt = -1;
  ASSERT_TRUE(run.sim().RunUntil(
      [&] {
        // The condition doubles as the clock: it notes the time of the first frame on which the
        // count differs from the one read before the purchase.
        if (Counter().AreaCount() != before && countedAt < 0) countedAt = run.Now();
        return countedAt >= 0;
      },
      5.0));
  EXPECT_EQ(Counter().AreaCount(), before + 1);
  // 1 + 1 + 0.2 + 1 makes 3.2 s; with three frames of tolerance, 3.15 to 3.25 s passes.
  EXPECT_NEAR(countedAt - openedAt, 3.2, 3 * kPanelFrame + 1e-6)
      << "1 s fall, 1 s wait, then 0.2 s and 1 s of the display's own flight";
  // A duplicate flight started together with the first, or shortly after it, would land within
  // these 3 s.
  run.sim().RunFor(3.0);
  EXPECT_EQ(Counter().AreaCount(), before + 1) << "once per building";
}

TEST_F(FirstAirport, TheTopLeftButtonsGreyToHalfAlphaKeepingTheirColourAndTheGroupHidesAndComesBack) {
  InGamePanel& hud = *InGamePanel::Instance();
  // An empty list would let the loops below pass without checking anything, and would make the
  // later access to element 0 invalid. Equal sizes matter too, since one index serves both lists.
  ASSERT_FALSE(hud._topLeftToggleButtons.empty());
  ASSERT_EQ(hud._buttonsImages.size(), hud._topLeftToggleButtons.size());
  std::vector<engine::Color> colours;
  // The colours are copied before the buttons are greyed, so the later comparison is with the
  // original red, green and blue.
  for (const auto& image : hud._buttonsImages) colours.push_back(image->GetColor());

  hud.TopLeftToggleUIInteractable(false);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_FALSE(hud._topLeftToggleButtons[i]->Interactable());
    const engine::Color c = hud._buttonsImages[i]->GetColor();
    EXPECT_EQ(c.a, 0.5f);
    EXPECT_TRUE(c.r == colours[i].r && c.g == colours[i].g && c.b == colours[i].b);
  }
  // Called while the buttons are still grey, to show the asymmetry: hiding touches the group
  // alone, while showing it also makes the buttons interactable again at full alpha.
  hud.ToggleInteractableElements(false);
  EXPECT_FALSE(hud._topLeftButtonGroup->ActiveSelf());
  EXPECT_FALSE(hud._topLeftToggleButtons[0]->Interactable()) << "hiding leaves the buttons as they were";
  hud.ToggleInteractableElements(true);
  EXPECT_TRUE(hud._topLeftButtonGroup->ActiveSelf());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_TRUE(hud._topLeftToggleButtons[i]->Interactable());
    EXPECT_EQ(hud._buttonsImages[i]->GetColor().a, 1.0f);
  }
}

TEST_F(FirstAirport, TheSettingsButtonOpensTheSettingsPopup) {
  InGamePanel& hud = *InGamePanel::Instance();
  ASSERT_NE(hud._settingsButton.Get(), nullptr);
  ASSERT_TRUE(hud._settingsButton->Click());
  run.sim().RunFor(0.1);
  EXPECT_EQ(Nav::Popup()->ActiveContentType(), GameContentTypes::SettingsPopup);
}

// Covers the last part of the purchase sequence by itself: without the building's 2 s of fall and
// wait, 1.2 s of flight remain.
TEST_F(FirstAirport, MoveUnlockedAreaSpriteAddsOne12SecondsAfterTheCall) {
  const std::int32_t before = Counter().AreaCount();
  InGamePanel::Instance()->MoveUnlockedAreaSprite(PlayerController::Find()->GetTransform().Position());
  const double start = run.Now();
  ASSERT_TRUE(run.sim().RunUntil([&] { return Counter().AreaCount() != before; }, 3.0));
  // Half a frame is about 0.008 s, so the count has to change on the frame nearest to 1.2 s, the
  // 72nd at 60 per second.
  EXPECT_NEAR(run.Now() - start, 1.2, kPanelFrame / 2);
  EXPECT_EQ(Counter().AreaCount(), before + 1);
  EXPECT_EQ(Counter().ShownText(), std::to_string(before + 1));
}

TEST_F(FirstAirport, ChangingToTheLoadingPanelRestsThePacingUntil3SecondsAfterItCloses) {
  InterstitialManager* pacing = InterstitialManager::Instance();
  ASSERT_NE(pacing, nullptr);
  // Establishes that the pacing was running, so the pause seen later comes from the panel change.
  ASSERT_FALSE(pacing->IsPaused());
  Nav::Panel()->ChangePanel(GameContentTypes::LoadingPanel);
  run.sim().RunFor(0.1);
  ASSERT_EQ(Nav::Panel()->ActiveContentType(), GameContentTypes::LoadingPanel);
  EXPECT_FALSE(InGamePanel::Instance()->GetGameObject().ActiveSelf()) << "the display closed";
  EXPECT_TRUE(pacing->IsPaused());
  Nav::Panel()->ChangePanel(GameContentTypes::InGamePanel);
  // Read before another step runs, so it is the time of the change itself and the 3 s are measured
  // from there.
  const double closedAt = run.Now();
  ASSERT_TRUE(run.sim().RunUntil([&] { return !pacing->IsPaused(); }, 5.0));
  EXPECT_NEAR(run.Now() - closedAt, 3.0, 2 * kPanelFrame);
  EXPECT_EQ(Nav::Panel()->ActiveContentType(), GameContentTypes::InGamePanel);
}

TEST(LoadingPanelTest, PausesThePacingWhileOpenAndResumesIt3SecondsOfRealTimeAfterClosing) {
  test::HudWorld hud;
  engine::GameObject& progression = hud.world().CreateGameObject("Progression");
  InterstitialManager& pacing = progression.AddComponent<InterstitialManager>();
  engine::GameObject& view = hud.world().CreateGameObject("LoadingPanel");
  // Deactivated before the panel is added, so the later check that the view is active shows the
  // effect of OpenPanel.
  view.SetActive(false);
  LoadingPanel& loading = view.AddComponent<LoadingPanel>();
  hud.sim().Step(kPanelFrame);

  // Set to true beforehand so that the check after opening proves a reset and not just a default
  // of false.
  loading.IsSuccess = true;
  loading.OpenPanel(std::make_shared<PanelParams>(GameContentTypes::LoadingPanel));
  EXPECT_TRUE(view.ActiveSelf());
  EXPECT_FALSE(loading.IsSuccess);
  EXPECT_TRUE(pacing.IsPaused());
  // Far longer than the 3 s delay, which shows that the delay is not counted from the opening.
  hud.sim().RunFor(10.0);
  EXPECT_TRUE(pacing.IsPaused()) << "paused as long as it is open";

  bool closed = false;
  engine::ScopedConnection heard = loading.Closed.Add([&closed](bool) { closed = true; });
  loading.ClosePanel();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(view.ActiveSelf());
  // With the time scale at 0 the game clock stands still, so a delay counted in game time would
  // not end. The two runs below, 2.9 s and then 3.05 s in total, bracket the 3 s.
  hud.sim().SetTimeScale(0);
  hud.sim().RunFor(2.9);
  EXPECT_TRUE(pacing.IsPaused());
  hud.sim().RunFor(0.15);
  EXPECT_FALSE(pacing.IsPaused()) << "3 s of real time, also with the game's time stopped";
}

}  // namespace
}  // namespace airport
