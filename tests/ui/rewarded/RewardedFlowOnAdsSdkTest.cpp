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
  bool online;
  Video video;
  bool reusable;
  bool secondPress;      ///< pressed again 1 s after the first press
  bool timeScaleZero;    ///< the game's time stands still from before the press
  const char* settings;  ///< the remote settings cached before the start
  // Expected:
  std::vector<bool> checks;
  std::vector<bool> results;
  const char* overlay;  ///< the overlay asked for; null: none
  bool buttonAfter;     ///< the button's state after the outcome (or the failed check)
  double resultAfter;   ///< real seconds from the press to the outcome; < 0: not checked
  bool cooldownAfter;   ///< the interstitial cooldown runs after the attempt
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
  constexpr const char* kNone = "{}";
  constexpr const char* kResetOn = R"({"rewardedResetsInterstitialCD":true})";
  constexpr const char* kLandOn = R"({"NewInterstitialLandSystemEnabledAndroid":true})";
  const FlowCase cases[] = {
      {"offline", false, Video::Watched, false, false, false, kNone, {false}, {}, "NoInternetOverlay", true, -1, false},
      {"watched, one-off button",
       true,
       Video::Watched,
       false,
       false,
       false,
       kNone,
       {true},
       {true},
       nullptr,
       false,
       -1,
       false},
      {"watched, reusable button",
       true,
       Video::Watched,
       true,
       false,
       false,
       kNone,
       {true},
       {true},
       nullptr,
       true,
       -1,
       false},
      {"ready but never started",
       true,
       Video::NeverStarts,
       false,
       false,
       false,
       kNone,
       {true},
       {false},
       nullptr,
       true,
       5.0,
       false},
      {"ready but never started, time scale 0",
       true,
       Video::NeverStarts,
       false,
       false,
       true,
       kNone,
       {true},
       {false},
       nullptr,
       true,
       5.0,
       false},
      {"no fill", true, Video::NoFill, false, false, false, kNone, {true}, {false}, nullptr, true, 5.0, false},
      {"fails to play",
       true,
       Video::FailsToPlay,
       false,
       false,
       false,
       kNone,
       {true},
       {false},
       "AdsNotReadyOverlay",
       true,
       -1,
       false},
      {"second press during the fill wait",
       true,
       Video::FillsLater,
       true,
       true,
       false,
       kNone,
       {true},
       {true},
       nullptr,
       true,
       -1,
       false},
      {"watched, rewarded resets the cooldown",
       true,
       Video::Watched,
       true,
       false,
       false,
       kResetOn,
       {true},
       {true},
       nullptr,
       true,
       -1,
       true},
      {"never started, land system resets the cooldown",
       true,
       Video::NeverStarts,
       true,
       false,
       false,
       kLandOn,
       {true},
       {false},
       nullptr,
       true,
       5.0,
       true},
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
    for (const char* overlay : {"NoInternetOverlay", "AdsNotReadyOverlay"})
      EXPECT_EQ(run.Logged(std::string("Overlay wanted: ") + overlay),
                c.overlay != nullptr && std::string(c.overlay) == overlay)
          << overlay;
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
