// The level-end panel on the game's content, opened with its parameters (nothing in the game raises
// a level end): the drawn amount, the gauge's multiplier paid after a watched video, reject and the
// no-ad claim paying the earned amount, an offline claim paying nothing, and the completion a second
// of game time after the last coin.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/ads/QorAdController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/GameOverPanel.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PanelManager.h"

namespace airport {
namespace {

using test::LevelRun;

/// The panel of the running game, opened with `earned` and a completion that notes its time and
/// the balance then.
struct LevelEnd {
  explicit LevelEnd(LevelRun& r) : run(r) {}

  GameOverPanel& Open(std::int32_t earned, bool success = true) {
    completedAt.reset();
    auto params = std::make_shared<GameOverPanelParams>(success, earned, [this] {
      completedAt = run.world().Time().time;
      balanceAtCompletion = AutoSaveManager::CollectedTicketAmount();
    });
    opened = params;
    GameOverPanel* panel = Panel();
    EXPECT_NE(panel, nullptr);
    Nav::Panel()->ChangePanel(params);
    // The drop and the growth: then the player may choose.
    EXPECT_TRUE(run.sim().RunUntil([panel] { return panel->IsInteractionOn(); }, 2.0));
    return *panel;
  }
  static GameOverPanel* Panel() {
    return dynamic_cast<GameOverPanel*>(Nav::Panel()->FindDefinition(GameContentTypes::GameOverPanel));
  }

  LevelRun& run;
  std::shared_ptr<GameOverPanelParams> opened;
  std::optional<double> completedAt;
  std::int64_t balanceAtCompletion = 0;
};

struct LevelEndOffline : ::testing::Test {
  test::TempFolder install;
  LevelRun run{install};
  void SetUp() override {
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
  }
};

TEST_F(LevelEndOffline, AnAmountOfMinusOneIsDrawnAsAMultipleOfTenFromOneThousandTo1990) {
  LevelEnd end(run);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 12; ++i) {
    GameOverPanel& panel = end.Open(-1);
    const std::int32_t drawn = panel.EarnedCoin();
    EXPECT_GE(drawn, 1000);
    EXPECT_LE(drawn, 1990);
    EXPECT_EQ(drawn % 10, 0) << drawn;
    EXPECT_EQ(panel._uiGroupWithAd.EarnedAmountText->GetText(), "+" + std::to_string(drawn));
    seen.insert(drawn);
    Nav::Panel()->ChangePanel(GameContentTypes::InGamePanel);
    run.sim().RunFor(0.1);
  }
  EXPECT_GT(seen.size(), 3u) << "drawn, not fixed";
}

TEST_F(LevelEndOffline, RejectPaysTheEarnedAmountAndTheCompletionComesASecondAfterTheLastCoin) {
  LevelEnd end(run);
  GameOverPanel& panel = end.Open(150);
  EXPECT_EQ(panel._levelCompleteMessage->GetText(), "LEVEL 1\nCOMPLETED!");
  // The gauge moves over the fields: somewhere it shows more than the earned amount.
  std::int32_t highest = 0;
  for (int i = 0; i < 60; ++i) {
    run.sim().Step();
    highest = std::max(highest, panel.ResultEarnedAmount());
  }
  EXPECT_GE(highest, 3 * 150) << "the middle fields multiply by 3 and 5";
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  const double pressed = run.world().Time().time;
  ASSERT_TRUE(panel._rejectButton->Click());
  EXPECT_EQ(panel.ResultEarnedAmount(), 150);
  ASSERT_TRUE(run.sim().RunUntil([&] { return end.completedAt.has_value(); }, 8.0));
  EXPECT_EQ(end.balanceAtCompletion - before, 150) << "credited before the completion";
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, 150) << "exactly the earned amount";
  // The count-down (1 s), the five coins' flight (1.95 s), then one second of game time.
  EXPECT_NEAR(*end.completedAt - pressed, 1.0 + 1.7 + 0.05 * 5 + 1.0, 0.05);
}

TEST_F(LevelEndOffline, AnOfflineClaimPaysNothingAndTheGaugeStartsAgain) {
  run.network().Script(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(run.sim().RunUntil([] { return !InternetConnectionController::HasConnection(); }, 3.0));
  LevelEnd end(run);
  GameOverPanel& panel = end.Open(120);
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(panel._uiGroupWithAd.ClaimButton->Click());
  EXPECT_TRUE(panel.IsInteractionOn()) << "the choice is given back";
  EXPECT_TRUE(panel._uiGroupWithAd.MultiplierGauge->IsMoving()) << "the gauge runs again";
  EXPECT_EQ(Nav::Overlay()->ActiveContentType(), "NoInternetOverlay");
  run.sim().RunFor(5.0);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before);
  EXPECT_FALSE(end.completedAt.has_value());
}

TEST_F(LevelEndOffline, WithoutAdsTheClaimPaysTheEarnedAmountAndNoRejectShows) {
  GameOverPanel* panel = LevelEnd::Panel();
  ASSERT_NE(panel, nullptr);
  panel->_adsAvailable = false;  // before its first opening builds the layout
  LevelEnd end(run);
  end.Open(170, false);
  EXPECT_EQ(panel->_levelCompleteMessage->GetText(), "TRY\nAGAIN");
  EXPECT_FALSE(panel->_rejectButton->GetGameObject().ActiveInHierarchy());
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(panel->_uiGroupWithNoAd.ClaimButton->Click());
  ASSERT_TRUE(run.sim().RunUntil([&] { return end.completedAt.has_value(); }, 8.0));
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, 170);
}

TEST(GameOverPanelTest, AWatchedVideoPaysTheMultiplierUnderTheGaugeAtThePress) {
  loopback::ServerDef serverDef;
  test::GameServer server(serverDef);
  test::TempFolder install;
  LevelRun run(install, server.Def());
  run.Boot();
  run.Handshake();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  ASSERT_TRUE(run.RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 20.0));
  LevelEnd end(run);
  GameOverPanel& panel = end.Open(200);
  run.sim().RunFor(0.3);
  const std::int32_t multiplier = panel.MultiplierUnderGauge();
  const std::int32_t shown = panel.ResultEarnedAmount();
  EXPECT_EQ(shown, multiplier * 200);
  const std::int64_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(panel._uiGroupWithAd.ClaimButton->Click());
  EXPECT_FALSE(panel._uiGroupWithAd.MultiplierGauge->IsMoving()) << "held from the press";
  ASSERT_TRUE(run.RunUntil([&] { return end.completedAt.has_value(); }, 30.0)) << "the video was watched";
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, shown);
}

}  // namespace
}  // namespace airport
