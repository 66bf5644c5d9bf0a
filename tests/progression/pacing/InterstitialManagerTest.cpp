// Interstitial pacing: the pause (cleared at once for short delays, after real time otherwise, cancelled by a
// later call) and the interstitial asked for after a purchase.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "progression/pacing/InterstitialManager.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/SimWorld.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

TEST(InterstitialManagerTest, ResumeClearsThePauseAtOnceOrAfterItsDelayInRealTime) {
  engine::test::SimWorld sim;
  auto& pacing = sim->CreateGameObject("Pacing").AddComponent<InterstitialManager>();
  pacing.Pause();
  EXPECT_TRUE(pacing.IsPaused());
  pacing.Resume(0.04f);
  EXPECT_FALSE(pacing.IsPaused()) << "a delay below 0.05 s clears the pause at once";

  pacing.Pause();
  sim.SetTimeScale(0);  // a full-screen ad holds the game time, not the resume
  pacing.Resume(1.0f);
  sim.RunFor(0.9);
  EXPECT_TRUE(pacing.IsPaused());
  sim.RunFor(0.2);
  EXPECT_FALSE(pacing.IsPaused());

  pacing.Resume(0.5f);
  pacing.Pause();
  sim.RunFor(1.0);
  EXPECT_TRUE(pacing.IsPaused()) << "a later pause cancels the pending resume";

  pacing.Resume(5.0f);
  sim.RunFor(4.0);
  pacing.Pause();
  sim.RunFor(2.0);
  EXPECT_TRUE(pacing.IsPaused()) << "Resume(5) followed within 5 s by Pause stays paused";
}

/// The land trigger on a run with the ads started: the remote settings cached before the start,
/// the interstitial cooldown removed or kept, and the device's network scripted.
TEST(InterstitialManagerTest, ThePurchaseTriggerAsksForAnInterstitialOnlyWithItsSwitchesOutOfCooldownAndOnline) {
  constexpr const char* kLandOn = R"({"NewInterstitialLandSystemEnabledAndroid":true})";
  constexpr const char* kLandOnAdsOn =
      R"({"NewInterstitialLandSystemEnabledAndroid":true,"NoInterstitialSystemEnabledAndroid":false})";
  struct Case {
    const char* settings;
    bool cooldownOver;
    engine::NetworkReachability network;
    bool asked;
    const char* what;
  };
  const engine::NetworkReachability lan = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  const Case cases[] = {
      {"{}", true, lan, false, "the land switch is off by default"},
      {kLandOn, true, lan, false, "the no-interstitial switch is on by default"},
      {kLandOnAdsOn, false, lan, false, "the cooldown runs"},
      {kLandOnAdsOn, true, engine::NetworkReachability::NotReachable, false, "the device reports no network"},
      {kLandOnAdsOn, true, engine::NetworkReachability::ReachableViaCarrierDataNetwork, true, "mobile data"},
      {kLandOnAdsOn, true, lan, true, "every condition holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    test::GameRun run(install);
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, c.settings));
    run.AddGm();
    run.StartAds();
    auto& pacing = run.world().CreateGameObject("Pacing").AddComponent<InterstitialManager>();
    run.RunFor(0.1);
    ASSERT_EQ(pacing.InterstitialLandSystem(), std::string(c.settings) != "{}");
    if (c.cooldownOver) run.controller().RemoveInterstitialCooldown();
    run.network().Script(c.network);
    pacing.CheckInterstitialAds();
    EXPECT_EQ(run.controller().LastStartInterstitialResult().has_value(), c.asked);
  }
}

}  // namespace
}  // namespace airport
