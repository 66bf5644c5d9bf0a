// Interstitial pacing's pause: cleared at once for short delays, after real time otherwise, and cancelled by a later call.
#include <gtest/gtest.h>

#include "progression/pacing/InterstitialManager.h"
#include "tests/support/SimWorld.h"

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
}

}  // namespace
}  // namespace airport
