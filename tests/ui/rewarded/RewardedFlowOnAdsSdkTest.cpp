// The rewarded-video flow on a run of the game with the simulated ads SDK: the connection check and
// its overlay, one outcome per attempt, the start time-out on real time, the overlay for a video
// that fails to play, a second press while the facade waits for a fill, and the interstitial
// cooldown after an attempt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/navigation/Nav.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

constexpr double kFlowFrame = 1.0 / 60.0;

/// How the facade answers the press.
enum class Video {
  Watched,      ///< ready, shown and watched to its reward
  NeverStarts,  ///< ready, but the facade never shows it (its rewarded unit was switched off)
  FailsToPlay,  ///< ready, the show fails
  NoFill,       ///< not ready, and no fill comes within the facade's wait
  FillsLater,   ///< not ready; a fill comes 2 s after the press
};

struct FlowCase {
  const char* name;
  bool online = true;
  Video video = Video::Watched;
  bool reusable = false;
  bool secondPress = false;     ///< pressed again 1 s after the first press
  bool timeScaleZero = false;   ///< the game's time stands still from before the press
  bool loadingShows = false;    ///< the loading overlay shows from before the press
  const char* settings = "{}";  ///< the remote settings cached before the start
  // Expected:
  std::vector<bool> checks{true};
  std::vector<bool> results{};
  const char* overlay = "";    ///< the overlay showing after the attempt
  bool buttonAfter = true;     ///< the button's state after the outcome (or the failed check)
  double resultAfter = -1;     ///< real seconds from the press to the outcome; < 0: not checked
  bool cooldownAfter = false;  ///< the interstitial cooldown runs after the attempt
};

/// One press of an offer, as offers do it: listen only when the check passes, stop listening first
/// thing when the result arrives, grant only for a watched video.
struct Offer {
  RewardedButtonBehaviour* flow = nullptr;
  engine::Button* button = nullptr;
  std::vector<bool> checks;
  std::vector<bool> results;
  int grants = 0;
  std::optional<double> resultAt;
  engine::ScopedConnection listening;

  void Press(test::GameRun& run) {
    flow->StartRewarded(
        [this, &run](bool connected) {
          checks.push_back(connected);
          if (!connected) return;
          listening = flow->AdResulted.Add(engine::World::CurrentOwner(), [this, &run](bool watched) {
            listening = engine::ScopedConnection();
            results.push_back(watched);
            if (!resultAt) resultAt = run.Now();
            if (watched) ++grants;
          });
        },
        {});
  }
};

TEST(RewardedFlowOnAdsSdkTest, EachPressEndsAsTheFacadeAnswers) {
  constexpr const char* kResetOn = R"({"rewardedResetsInterstitialCD":true})";
  constexpr const char* kLandOn = R"({"NewInterstitialLandSystemEnabledAndroid":true})";
  // Both cooldown switches are off unless a case's settings say otherwise.
  const FlowCase cases[] = {
      {.name = "offline", .online = false, .checks = {false}, .overlay = "NoInternetOverlay"},
      {.name = "offline while the loading overlay shows",
       .online = false,
       .loadingShows = true,
       .checks = {false},
       .overlay = "LoadingOverlay"},
      {.name = "watched, one-off button", .results = {true}, .buttonAfter = false},
      {.name = "watched, reusable button", .reusable = true, .results = {true}},
      {.name = "ready but never started", .video = Video::NeverStarts, .results = {false}, .resultAfter = 5.0},
      {.name = "ready but never started, time scale 0",
       .video = Video::NeverStarts,
       .timeScaleZero = true,
       .results = {false},
       .resultAfter = 5.0},
      {.name = "no fill", .video = Video::NoFill, .results = {false}, .resultAfter = 5.0},
      {.name = "fails to play", .video = Video::FailsToPlay, .results = {false}, .overlay = "AdsNotReadyOverlay"},
      {.name = "second press during the fill wait",
       .video = Video::FillsLater,
       .reusable = true,
       .secondPress = true,
       .results = {true}},
      {.name = "watched, rewarded resets the cooldown",
       .reusable = true,
       .settings = kResetOn,
       .results = {true},
       .cooldownAfter = true},
      {.name = "never started, the land system resets the cooldown",
       .video = Video::NeverStarts,
       .settings = kLandOn,
       .results = {false},
       .resultAfter = 5.0,
       .cooldownAfter = true},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    test::GameRun run(install);
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, c.settings));
    const bool ready = c.video != Video::NoFill && c.video != Video::FillsLater;
    if (!ready) {
      // No video until the test announces one.
      run.ads().ScriptRewardedAvailability({false, 0.1});
      run.ads().ScriptRewardedAvailability({false, 1000});
    }
    if (c.video == Video::FailsToPlay) {
      engine::AdShowOutcome fails;
      fails.showError = engine::AdError{520, "Video could not play"};
      run.ads().ScriptRewardedShow(fails);
    }
    run.AddGm();
    run.StartAds();
    engine::GameObject& ui = run.world().CreateGameObject("UI");
    auto& overlays = ui.AddComponent<OverlayManager>();
    for (const char* id : {"LoadingOverlay", "NoInternetOverlay", "AdsNotReadyOverlay"}) {
      engine::GameObject& view = run.world().CreateGameObject(id, &ui.GetTransform());
      view.AddComponent<OverlayView>().ContentType = id;
      view.SetActive(false);
      overlays.AddDefinition(id, *view.GetComponent<OverlayView>());
    }
    Offer offer;
    engine::GameObject& go = run.world().CreateGameObject("Offer");
    offer.button = &go.AddComponent<engine::Button>();
    offer.flow = &go.AddComponent<RewardedButtonBehaviour>();
    offer.flow->_rewardedButton = offer.button;
    offer.flow->_isReusable = c.reusable;
    offer.flow->_reason = "test_offer";
    if (ready) {
      ASSERT_TRUE(run.RunUntil([&] { return run.controller().IsRewardedVideoReady(); }, 3));
    }
    run.RunFor(0.5);
    ASSERT_FALSE(run.controller().IsRewardedVideoReady() && !ready);
    if (c.video == Video::NeverStarts) run.ad().RemoveAds(false, false, true);
    if (!c.online) {
      run.network().Script(engine::NetworkReachability::NotReachable);
      ASSERT_TRUE(run.RunUntil([] { return !InternetConnectionController::HasConnection(); }, 3));
    }
    run.controller().RemoveInterstitialCooldown();
    if (c.loadingShows) {
      ASSERT_NE(overlays.Open("LoadingOverlay"), nullptr);
    }
    if (c.timeScaleZero) run.world().SetTimeScale(0);
    run.ClearCalls();

    const double pressed = run.Now();
    offer.Press(run);
    if (c.secondPress) {
      run.RunFor(1.0);
      EXPECT_TRUE(offer.button->Interactable()) << "the fill wait leaves the button pressable";
      offer.Press(run);
    }
    if (c.video == Video::FillsLater) {
      run.RunFor(1.0);
      run.ads().SetRewardedAvailableSoon(true);
    }
    run.RunUntil([&] { return !offer.results.empty(); }, 8);
    run.RunFor(7);  // an expiring time-out or a later report gives no second outcome

    EXPECT_EQ(offer.checks, c.checks);
    EXPECT_EQ(offer.results, c.results);
    EXPECT_EQ(offer.grants, c.results == std::vector<bool>{true} ? 1 : 0);
    EXPECT_FALSE(offer.flow->IsAttemptRunning());
    EXPECT_EQ(offer.button->Interactable(), c.buttonAfter);
    EXPECT_EQ(overlays.ActiveContentType(), c.overlay);
    EXPECT_EQ(run.Logged("Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"),
              c.loadingShows);
    if (c.resultAfter >= 0) {
      ASSERT_TRUE(offer.resultAt.has_value());
      EXPECT_NEAR(*offer.resultAt - pressed, c.resultAfter, 2 * kFlowFrame);
    }
    EXPECT_EQ(run.AdCallCount("showRewardedVideo"),
              c.online && (c.video == Video::Watched || c.video == Video::FailsToPlay || c.video == Video::FillsLater)
                  ? 1
                  : 0);
    EXPECT_EQ(run.controller().IsInterstitialInCooldown(), c.cooldownAfter);
  }
}

}  // namespace
}  // namespace airport
