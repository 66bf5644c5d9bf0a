// Animator play and cross-fade state over time, speed and clocks, layers, refusals; mesh player.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Drives an Animator and a MeshAnimationPlayer through a simulated world and reads back their
// state after a chosen amount of time. The fixture leaves its Animator in Idle; a test then calls
// Play or CrossFade, moves time on with simulation steps and compares names and progress. Fades
// advance with the steps, not with the calls that start them. Refusals are read from the
// simulation's log, and the record of calls from the components themselves.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    GameObject& go = sim->CreateGameObject("Passenger");
    animator = &go.AddComponent<Animator>();
    // The list makes names outside it unknown, which the refusal test depends on.
    animator->SetStates({"Idle", "Walking", "Running", "Sitting", "Happy Idle"});
    animator->SetDefaultState("Idle");
    // The component was already active when it was added, before it had a default state, so it has
    // to be disabled and enabled again to enter Idle.
    go.SetActive(false);
    go.SetActive(true);  // enters the default state
  }
  SimWorld sim;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadeRunsItsTransitionThenSwitches) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->CrossFade("Walking", 0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->NextStateName(), "Walking");
  // Half of the 0.1 s fade: 0.05 / 0.1 = 0.5.
  sim.Step(0.05);
  EXPECT_NEAR(animator->TransitionProgress(), 0.5f, 1e-4);
  sim.Step(0.05);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->CurrentStateName(), "Walking");
  // The incoming state's clock runs from the start of the fade, so it reads 0.05 + 0.05 = 0.1 at
  // the switch and not 0.
  EXPECT_NEAR(animator->CurrentStateTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndEndsATransition) {
  animator->CrossFade("Walking", 1);
  sim.Step(0.1);
  animator->Play("Sitting");
  EXPECT_EQ(animator->CurrentStateName(), "Sitting");
  EXPECT_FALSE(animator->IsInTransition());
  // Two seconds is longer than the abandoned 1 s fade, so a fade that had survived Play would have
  // moved the state on to Walking by now.
  sim.Step(2);
  EXPECT_EQ(animator->CurrentStateName(), "Sitting");
  animator->Play(Animator::StringToHash("Happy Idle"));
  EXPECT_EQ(animator->CurrentStateName(), "Happy Idle");
  animator->CrossFade("Running", 0);  // no duration: immediate
  EXPECT_EQ(animator->CurrentStateName(), "Running");
}

TEST_F(AnimatorTest, SpeedAndClocksScaleTheTransition) {
  struct Case {
    float speed;
    float timeScale;
    AnimatorUpdateMode mode;
    float wantProgress;  // after 0.1 s of real time into a 0.4 s fade
  };
  // Progress is real time * speed * time scale / fade length: speed 2 gives 0.1 * 2 / 0.4 = 0.5.
  // UnscaledTime leaves the time scale out, so it still gives 0.25 at scale 0.
  const Case cases[] = {
      {1, 1, AnimatorUpdateMode::Normal, 0.25f}, {2, 1, AnimatorUpdateMode::Normal, 0.5f},
      {1, 0, AnimatorUpdateMode::Normal, 0},     {1, 0, AnimatorUpdateMode::UnscaledTime, 0.25f},
      {0, 1, AnimatorUpdateMode::Normal, 0},
  };
  for (const Case& c : cases) {
    // Drops the unfinished fade of the previous case, so that the next one starts from Idle with
    // progress 0.
    animator->Play("Idle");
    animator->SetSpeed(c.speed);
    animator->SetUpdateMode(c.mode);
    sim.SetTimeScale(c.timeScale);
    animator->CrossFade("Walking", 0.4f);
    sim.Step(0.1);
    EXPECT_NEAR(animator->TransitionProgress(), c.wantProgress, 1e-4);
  }
}

TEST_F(AnimatorTest, UnknownStatesAndLayersAreRefusedWithAWarning) {
  animator->Play("Dancing");
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_TRUE(sim.Logged(LogType::Warning, "state 'Dancing' could not be found on 'Passenger'"));
  animator->CrossFade("Walking", 0.1f, 3);
  EXPECT_TRUE(sim.Logged(LogType::Warning, "layer 3 does not exist"));
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, LayersHoldTheirOwnStates) {
  // Without a list any name is accepted, so states that the fixture did not name can play here.
  animator->SetStates({});
  animator->SetLayerCount(2);
  animator->Play("Idle_A");
  animator->CrossFade("Eyes_Blink", 0.2f, 1);
  sim.Step(0.2);
  EXPECT_EQ(animator->CurrentStateName(0), "Idle_A");
  EXPECT_EQ(animator->CurrentStateName(1), "Eyes_Blink");
}

TEST_F(AnimatorTest, EnableReturnsToTheDefaultStateUnlessKept) {
  animator->Play("Walking");
  GameObject& go = animator->GetGameObject();
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetKeepStateOnDisable(true);
  animator->Play("Walking");
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Walking");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
  animator->CrossFade("Walking", 0.1f);
  animator->SetEnabled(false);
  sim.RunFrames(10);
  EXPECT_TRUE(animator->IsInTransition());
}

TEST_F(AnimatorTest, ParametersAndTheCallRecord) {
  animator->SetTrigger("PlayGif");
  animator->SetBool("Carrying", true);
  animator->SetFloat("Blend", 0.5f);
  animator->SetInteger("Emotion", 3);
  EXPECT_TRUE(animator->IsTriggerSet("PlayGif"));
  animator->ResetTrigger("PlayGif");
  EXPECT_FALSE(animator->IsTriggerSet("PlayGif"));
  EXPECT_TRUE(animator->GetBool("Carrying"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
  EXPECT_EQ(animator->GetInteger("Emotion"), 3);
  // A parameter that was never set reads as 0 rather than failing.
  EXPECT_EQ(animator->GetInteger("Missing"), 0);
  // Moves the frame counter to 1, so that the record checked below proves its frame stamp and not
  // just a zero default.
  sim.Step();
  animator->CrossFade("Walking", 0.1f);
  ASSERT_FALSE(animator->Calls().empty());
  const AnimationCall& last = animator->Calls().back();
  EXPECT_EQ(last.kind, AnimationCallKind::CrossFade);
  EXPECT_EQ(last.name, "Walking");
  EXPECT_FLOAT_EQ(last.value, 0.1f);
  EXPECT_EQ(last.frame, 1u);
}

TEST(MeshAnimationPlayerTest, PlayRestartsAndCrossFadeBlends) {
  SimWorld sim;
  auto& player = sim->CreateGameObject("Dummy").AddComponent<MeshAnimationPlayer>();
  player.SetAnimations({"Idle", "Walking"});
  player.Play("Idle");
  sim.Step(0.5);
  EXPECT_NEAR(player.Time(), 0.5f, 1e-4);
  player.Play("Idle");
  EXPECT_FLOAT_EQ(player.Time(), 0);
  player.CrossFade("Walking", 0.2f);
  EXPECT_EQ(player.FadingFrom(), "Idle");
  sim.Step(0.2);
  EXPECT_FALSE(player.IsCrossFading());
  EXPECT_EQ(player.CurrentAnimation(), "Walking");
  player.Play("Flying");
  EXPECT_EQ(player.CurrentAnimation(), "Walking");
  EXPECT_TRUE(sim.Logged(LogType::Warning, "animation 'Flying' could not be found"));
}

// A game's world keeps no calls: hours of play would pile them up. The state still follows.
TEST(AnimationCallsTest, AWorldThatRecordsNoCallsKeepsNoneAndStillPlays) {
  SimWorld sim;
  sim->SetRecordCalls(false);
  GameObject& go = sim->CreateGameObject("Passenger");
  auto& animator = go.AddComponent<Animator>();
  auto& player = go.AddComponent<MeshAnimationPlayer>();
  for (int i = 0; i < 1000; ++i) {
    animator.Play(i % 2 ? "Walking" : "Idle");
    animator.CrossFade("Running", 0.1f);
    animator.SetBool("Carrying", i % 2 == 0);
    player.Play("Idle");
    player.CrossFade("Walking", 0.2f);
  }
  EXPECT_TRUE(animator.Calls().empty());
  EXPECT_TRUE(player.Calls().empty());
  // No step has run, so the last fades are still open. The Animator names the target as its next
  // state until the fade ends, while the mesh player already reports the target as current.
  EXPECT_EQ(animator.NextStateName(), "Running");
  EXPECT_EQ(player.CurrentAnimation(), "Walking");
  sim->SetRecordCalls(true);
  animator.Play("Idle");
  player.Play("Idle");
  // One entry, not 3,001: calls made while recording was off are not added later.
  EXPECT_EQ(animator.Calls().size(), 1u);
  EXPECT_EQ(player.Calls().size(), 1u);
}

}  // namespace
}  // namespace engine::test
