// Character animation: no restart of the playing state, carrying variants, immediate plays below 20 fps.
#include <gtest/gtest.h>

#include <string>

#include "characters/base/CharacterAnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "foundation/startup/ApplicationManager.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Checks which animation state CharacterAnimationController asks for and how it starts it. The
// fixture puts an Animator on a child model, and the tests read the calls that animator recorded;
// the last test builds its own character with a MeshAnimationPlayer instead. The frame rate is a
// static value shared by all tests, so each set-up assigns it before anything is played.
struct AnimationTest : ::testing::Test {
  engine::test::SimWorld sim;
  engine::Animator* animator = nullptr;
  CharacterAnimationController* animation = nullptr;
  void SetUp() override {
    ApplicationManager::ApproximateFPS = 60;
    engine::GameObject& go = sim->CreateGameObject("Character");
    engine::GameObject& model = sim->CreateGameObject("Model", &go.GetTransform());
    animator = &model.AddComponent<engine::Animator>();
    animation = &go.AddComponent<CharacterAnimationController>();
    // Drops what the set-up may have recorded, so the tests count their own calls from zero.
    animator->ClearCalls();
  }
};

TEST_F(AnimationTest, PlayingTheStateAlreadyPlayingDoesNotRestartIt) {
  animation->PlayMove();
  animation->PlayMove();
  EXPECT_EQ(animator->Calls().size(), 1u);
  EXPECT_EQ(animation->CurrentState(), "Walking");
}

// `carryFirst` is applied before the animation starts and `carry` while it plays.
struct CarryCase {
  const char* name;
  bool walking;  // else idle in DefaultIdle
  bool carryFirst;
  bool carry;
  const char* expected;
};

class Carrying : public AnimationTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(Carrying, ToggleCarryingReplaysOnlyIdleAndWalking) {
  const CarryCase c = GetParam();
  // Set before playing, so the first animation is already the carrying one where the case asks for
  // it. In CarryingPutsDown idle starts as "Carrying"; the second toggle clears the flag but
  // leaves that state playing.
  animation->ToggleCarrying(c.carryFirst);
  if (c.walking)
    animation->PlayMove();
  else
    animation->PlayIdle();
  animation->ToggleCarrying(c.carry);
  EXPECT_EQ(animation->CurrentState(), c.expected);
  EXPECT_EQ(animation->IsCarrying(), c.carry);
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, Carrying,
                         ::testing::Values(CarryCase{"IdleTakesUp", false, false, true, "Carrying"},
                                           CarryCase{"WalkingTakesUp", true, false, true, "CarryingWalking"},
                                           // In "Carrying" itself the flag waits for the next idle or move.
                                           CarryCase{"CarryingPutsDown", false, true, false, "Carrying"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimationTest, BelowTwentyFramesPerSecondEveryChangeIsImmediate) {
  // The limit itself is excluded: 19 gives an immediate Play, 20 a CrossFade of 0.1.
  ApplicationManager::ApproximateFPS = 19;
  animation->PlaySitting();
  ASSERT_EQ(animator->Calls().size(), 1u);
  EXPECT_EQ(animator->Calls().back().kind, engine::AnimationCallKind::Play);
  ApplicationManager::ApproximateFPS = 20;
  // A different state from the first, because asking for the playing one again would record no
  // call.
  animation->PlayStandingWorking();
  ASSERT_EQ(animator->Calls().size(), 2u);
  EXPECT_EQ(animator->Calls().back().kind, engine::AnimationCallKind::CrossFade);
  EXPECT_FLOAT_EQ(animator->Calls().back().value, 0.1f);
}

TEST(MeshAnimation, TheMeshPlayerIsUsedWhenTheContentAsksForIt) {
  engine::test::SimWorld sim;
  ApplicationManager::ApproximateFPS = 60;
  engine::GameObject& go = sim->CreateGameObject("Character");
  // Inactive until the flag is set, so the controller first becomes active with the mesh player
  // chosen.
  go.SetActive(false);
  auto& player = go.AddComponent<engine::MeshAnimationPlayer>();
  auto& animation = go.AddComponent<CharacterAnimationController>();
  animation.SetUseMeshAnimation(true);
  go.SetActive(true);
  animation.PlayMove();
  EXPECT_EQ(player.CurrentAnimation(), "Walking");
}

}  // namespace
}  // namespace airport
