// The scripted player's answer to the stray pet's offer on the first airport with the pet on: it
// adopts the pet, for its token when it has one, else for a video; with no video to show it
// declines once the decline buttons have grown, and the pet goes home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/ScriptedPlayer.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/feedback/PetBehaviour.h"

namespace airport_app {
namespace {

TEST(AdoptPetAnswerTest, TheScriptedPlayerAdoptsTheStrayPet) {
  const struct {
    const char* name;
    int tokens;
    bool videosFill;
    bool adopted;
    int videos;
    const char* traced;
  } cases[] = {
      {"for its token", 1, true, true, 0, "pet: adopt for a token"},
      {"for a video", 0, true, true, 1, "pet: adopt for a video"},
      {"no video: no thanks", 0, false, false, 0, "pet: no video came, no thanks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    airport::test::TempFolder install;
    airport::test::LevelRun run(install);
    ASSERT_TRUE(
        airport::GmPreferences::SetString(airport::QorGmRemoteSettings::_remoteSettingsKey, R"({"petEnabled":true})"));
    if (!c.videosFill) {
      run.ads().ScriptRewardedAvailability({false, 0.1});
      run.ads().ScriptRewardedAvailability({false, 1000});
    }
    run.GiveSavedConsent();
    run.Start();
    airport::PlayerData::Instance().SetPetCountDown(120);  // the pet comes at once
    airport::PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens);
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay());

    std::vector<std::string> trace;
    ScriptedPlayerDef def;
    def.onTrace = [&trace](const std::string& line) { trace.push_back(line); };
    ScriptedPlayer player(run.world(), def);
    bool offered = false;
    const double start = run.Now();
    while (run.Now() - start < 60) {
      player.Tick();
      run.Step();
      offered = offered || airport::PlayerData::Instance().IsPetPopupShown();
    }
    EXPECT_TRUE(offered);
    EXPECT_EQ(airport::PlayerData::Instance().IsPetAdopted(), c.adopted);
    EXPECT_EQ(airport::PlayerData::Instance().GetCollectedRewardedTokenAmount(), 0);
    int traced = 0;
    int boosts = 0;  // the profit boost's videos, which the player takes meanwhile
    for (const std::string& line : trace) {
      traced += line.find(c.traced) != std::string::npos ? 1 : 0;
      boosts += line.find("rewarded: offer tapped") != std::string::npos && c.videosFill ? 1 : 0;
    }
    EXPECT_EQ(run.trace().Count("AdStarted(RewardedVideo)") - boosts, c.videos);
    EXPECT_EQ(traced, 1);
    const airport::PetBehaviour* pet = run.world().FindObjectOfType<airport::PetBehaviour>(true);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->IsAdopted(), c.adopted);
  }
}

}  // namespace
}  // namespace airport_app
