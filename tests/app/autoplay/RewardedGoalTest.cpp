// The scripted player's rewarded goal on the first airport: it taps the display's profit boost offer
// where the screen shows it, the video plays through the simulated ads SDK and the boost runs; it
// taps nothing the screen covers, asks once for a video the SDK cannot fill, and takes the next
// offer only a while later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/ScriptedPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/RewardedProfitElement.h"

namespace airport_app {
namespace {

struct RewardedGoalCase {
  const char* name;
  bool videoFills;    ///< the SDK has rewarded videos to show
  double coveredFor;  ///< seconds of game time a full-screen picture lies over the display
  // Expected over the run:
  int requests;            ///< rewarded videos asked of the ads facade
  int videosShown;         ///< rewarded videos opened
  bool boostRan;           ///< the profit boost ran
  int offersShownUntaken;  ///< at the end: the offer shows and nobody takes it
};

TEST(RewardedGoalTest, TapsTheProfitOfferOnScreenNowAndThen) {
  // A short boost, so the offer comes back within the run; the tip box, whose claim button the
  // level shows on screen too.
  constexpr const char* kSettings = R"({"rewardedProfitDuration":"20","tipBoxEnabled":"true"})";
  constexpr double kRun = 120;
  const RewardedGoalCase cases[] = {
      {"the offer is taken once and the video watched", true, 0, 1, 1, true, 1},
      {"covered by a full-screen picture at first", true, 40, 1, 1, true, 1},
      {"no video to fill: one request, no boost", false, 0, 1, 0, false, 1},
  };
  for (const RewardedGoalCase& c : cases) {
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

    // A picture over the whole screen, above the display, as a popup's background lies.
    engine::GameObject& cover = run.world().CreateGameObject("Cover");
    cover.AddComponent<engine::RectTransform>();
    auto& canvas = cover.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(100);
    engine::GameObject& picture = run.world().CreateGameObject("Picture");
    picture.GetTransform().SetParent(&cover.GetTransform());
    auto& rect = picture.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    picture.AddComponent<engine::Image>();
    cover.SetActive(c.coveredFor > 0);

    std::vector<std::string> trace;
    ScriptedPlayerDef def;
    def.onTrace = [&trace](const std::string& line) { trace.push_back(line); };
    ScriptedPlayer player(run.world(), def);
    bool boostRan = false;
    const double start = run.Now();
    while (run.Now() - start < kRun) {
      if (cover.ActiveSelf() && run.Now() - start >= c.coveredFor) {
        EXPECT_EQ(run.trace().Count("RewardedStartAttempted"), 0) << "nothing is tapped through the cover";
        cover.SetActive(false);
      }
      player.Tick();
      run.Step();
      const airport::RewardedProfitElement* element = airport::RewardedProfitElement::Find();
      boostRan = boostRan || (element != nullptr && element->IsTimerShown());
    }
    EXPECT_EQ(run.trace().Count("RewardedStartAttempted"), c.requests);
    EXPECT_EQ(run.trace().Count("AdStarted(RewardedVideo)"), c.videosShown);
    EXPECT_EQ(boostRan, c.boostRan);
    EXPECT_EQ(player.Reached(GoalKind::Rewarded), c.boostRan ? 1 : 0);
    const airport::RewardedProfitElement* element = airport::RewardedProfitElement::Find();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->IsOfferShown() ? 1 : 0, c.offersShownUntaken) << "the next offer waits its turn";
    int taps = 0;
    for (const std::string& line : trace) taps += line.find("rewarded: offer tapped") != std::string::npos ? 1 : 0;
    EXPECT_EQ(taps, 1);
  }
}

}  // namespace
}  // namespace airport_app
