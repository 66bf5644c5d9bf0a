// The scripted player and the ticket bag on the first airport: it walks onto the bag that lands
// near it and takes the offer, with its token when it holds one, else with the video; a video the
// ads SDK cannot fill leaves the offer to be closed, and the bag goes with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/ScriptedPlayer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "progression/rewards/ChestBehaviour.h"
#include "progression/rewards/ChestManager.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"

namespace airport_app {
namespace {

TEST(TicketBagGoalTest, WalksOntoTheBagAndTakesItWithATokenElseTheVideo) {
  // A bag worth far more than anything the player earns meanwhile, so its payment shows in the
  // balance: a new game's reference price is the base hire cost over six (and its upgrades').
  constexpr const char* kSettings = R"({"dropBaggageEnabled":true,"employeeBaseHireCost":600000})";
  constexpr std::int32_t kAtLeast = 100000;
  constexpr double kRun = 100;
  const struct {
    const char* name;
    bool token;
    bool videoFills;
    // Expected:
    const char* answers;  ///< the offer's answers, in order
    bool paid;
    bool tokenLeft;
  } cases[] = {
      {"a token held: the token", true, true, "token;", true, false},
      {"no token: the video", false, true, "video;", true, false},
      {"no token, no video to fill: nothing paid", false, false, "video;", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    airport::test::TempFolder install;
    airport::test::LevelRun run(install);
    ASSERT_TRUE(airport::GmPreferences::SetString(airport::QorGmRemoteSettings::_remoteSettingsKey, kSettings));
    if (!c.videoFills) {
      run.ads().ScriptRewardedAvailability({false, 0.1});
      run.ads().ScriptRewardedAvailability({false, 1000});
    }
    run.GiveSavedConsent();
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());

    std::vector<std::string> trace;
    ScriptedPlayerDef def;
    def.onTrace = [&trace](const std::string& line) { trace.push_back(line); };
    ScriptedPlayer player(run.world(), def);
    bool paid = false;
    bool landed = false;
    std::int32_t balance = airport::AutoSaveManager::CollectedTicketAmount();
    const double start = run.Now();
    while (run.Now() - start < kRun) {
      player.Tick();
      run.Step();
      const std::int32_t now = airport::AutoSaveManager::CollectedTicketAmount();
      paid = paid || now - balance >= kAtLeast;
      balance = now;
      const airport::ChestManager* bags = airport::ChestManager::BoundInstance();
      if (!landed && bags != nullptr && bags->GetChestBehaviour()->HasLanded()) {
        landed = true;
        // Given as the bag lands: the profit boost's offer would take it before.
        if (c.token) airport::RewardedTokenManager::GainTicket(1);
      }
    }
    EXPECT_TRUE(landed) << "a bag landed within the run";
    EXPECT_EQ(paid, c.paid);
    std::string answers;
    for (const std::string& line : trace)
      if (const auto at = line.find("ticket bag: "); at != std::string::npos) answers += line.substr(at + 12) + ";";
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(airport::RewardedTokenManager::Amount() > 0, c.tokenLeft);
    EXPECT_EQ(player.Reached(GoalKind::TicketBag), 1) << "it stood on the bag until its offer was answered";
    const airport::ChestManager* bags = airport::ChestManager::BoundInstance();
    ASSERT_NE(bags, nullptr);
    EXPECT_FALSE(bags->GetChestBehaviour()->ChestVisibility()) << "the bag was taken away";
  }
}

}  // namespace
}  // namespace airport_app
