// Confetti: every enabled component plays its batches after their delays on game time and then
// announces its end; a second launch restarts the sequences and the first one announces nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"
#include "ui/feedback/ConfettiBehaviour.h"

namespace airport {
namespace {

class ConfettiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    confetti = &sim->CreateGameObject("Confetti").AddComponent<ConfettiBehaviour>();
    {
      // The effects are set up before they wake: none plays on its own.
      engine::World::ConstructionBatch batch(sim.world());
      first = &Effect("First");
      second = &Effect("Second");
      third = &Effect("Third");
    }
    // Three batches: at once, 0.3 s later, 0.2 s after that; the end 0.5 s after the last.
    confetti->_batches = {ConfettiBatch{{first, second}, 0}, ConfettiBatch{{third}, 0.3f},
                          ConfettiBatch{{first}, 0.2f}};
    confetti->_delayAfterSequence = 0.5f;
    ends = ConfettiBehaviour::LaunchEnd.Add(engine::World::CurrentOwner(), [this] { endTimes.push_back(Now()); });
    sim.Step();
  }

  engine::ParticleSystem& Effect(const char* name) {
    engine::ParticleSystem& p = sim->CreateGameObject(name).AddComponent<engine::ParticleSystem>();
    p.SetPlayOnAwake(false);
    p.SetDuration(0.1f);
    p.SetStartLifetime(0.1f);
    return p;
  }
  [[nodiscard]] double Now() const { return const_cast<engine::test::SimWorld&>(sim)->Time().time; }

  engine::test::SimWorld sim;
  ConfettiBehaviour* confetti = nullptr;
  engine::ParticleSystem* first = nullptr;
  engine::ParticleSystem* second = nullptr;
  engine::ParticleSystem* third = nullptr;
  std::vector<double> endTimes;
  engine::ScopedConnection ends;
};

TEST_F(ConfettiTest, TheBatchesPlayAfterTheirDelaysAndTheEndComesAfterTheClosingPause) {
  EXPECT_TRUE(ConfettiBehaviour::SceneHasConfetti());
  const double start = Now();
  ConfettiBehaviour::Launch();
  EXPECT_EQ(first->PlayCount(), 1) << "the first batch has no delay: it plays within the launch";
  EXPECT_EQ(second->PlayCount(), 1);
  EXPECT_EQ(third->PlayCount(), 0);
  EXPECT_TRUE(confetti->IsPlaying());
  sim.RunFor(0.28);
  EXPECT_EQ(third->PlayCount(), 0);
  sim.RunFor(0.04);
  EXPECT_EQ(third->PlayCount(), 1);
  EXPECT_EQ(first->PlayCount(), 1);
  sim.RunFor(0.2);
  EXPECT_EQ(first->PlayCount(), 2) << "an effect of a later batch is stopped, cleared and played again";
  sim.RunFor(1);
  ASSERT_EQ(endTimes.size(), 1u);
  EXPECT_NEAR(endTimes[0] - start, 1.0, 2.0 / 60.0);
  EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(ConfettiTest, TheWaitsRunOnGameTime) {
  ConfettiBehaviour::Launch();
  sim.SetTimeScale(0);
  sim.RunFor(2);
  EXPECT_EQ(third->PlayCount(), 0);
  EXPECT_TRUE(endTimes.empty());
  sim.SetTimeScale(1);
  sim.RunFor(1.1);
  EXPECT_EQ(third->PlayCount(), 1);
  EXPECT_EQ(endTimes.size(), 1u);
}

TEST_F(ConfettiTest, ASecondLaunchRestartsFromTheFirstBatchAndTheFirstSequenceAnnouncesNoEnd) {
  ConfettiBehaviour::Launch();
  sim.RunFor(0.4);
  const double second_launch = Now();
  ConfettiBehaviour::Launch();
  EXPECT_EQ(second->PlayCount(), 2) << "the first batch again";
  sim.RunFor(3);
  ASSERT_EQ(endTimes.size(), 1u) << "one end, of the second sequence";
  EXPECT_NEAR(endTimes[0] - second_launch, 1.0, 2.0 / 60.0);
}

TEST_F(ConfettiTest, EachEnabledComponentPlaysAndEndsOnceAndAnEmptyOneEndsAfterItsPause) {
  ConfettiBehaviour& empty = sim->CreateGameObject("Empty").AddComponent<ConfettiBehaviour>();
  empty._delayAfterSequence = 0.25f;
  ConfettiBehaviour& disabled = sim->CreateGameObject("Disabled").AddComponent<ConfettiBehaviour>();
  disabled.SetEnabled(false);
  const double start = Now();
  ConfettiBehaviour::Launch();
  EXPECT_FALSE(disabled.IsPlaying());
  sim.RunFor(1.5);
  ASSERT_EQ(endTimes.size(), 2u) << "once per enabled component";
  EXPECT_NEAR(endTimes[0] - start, 0.25, 2.0 / 60.0) << "no batches: straight to the closing pause";
  EXPECT_NEAR(endTimes[1] - start, 1.0, 2.0 / 60.0);
}

TEST_F(ConfettiTest, ADelayOfOneHundredthPlaysWithoutWaitingAndNoComponentMeansNothing) {
  confetti->_batches = {ConfettiBatch{{third}, 0.01f}};
  confetti->_delayAfterSequence = 0.01f;
  ConfettiBehaviour::Launch();
  EXPECT_EQ(third->PlayCount(), 1);
  EXPECT_EQ(endTimes.size(), 1u) << "no closing pause either: the end within the launch";
  confetti->SetEnabled(false);
  EXPECT_FALSE(ConfettiBehaviour::SceneHasConfetti());
  ConfettiBehaviour::Launch();
  sim.RunFor(1);
  EXPECT_EQ(third->PlayCount(), 1);
  EXPECT_EQ(endTimes.size(), 1u);
}

}  // namespace
}  // namespace airport
