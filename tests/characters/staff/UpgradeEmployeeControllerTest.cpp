// The upgrade rooms' staff figures: a sitting figure sits from its first frame, a standing one keeps
// its animator's pose.
#include <gtest/gtest.h>

#include "characters/staff/UpgradeEmployeeController.h"
#include "engine/anim/Animator.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

TEST(UpgradeEmployeeControllerTest, ASittingFigureSitsFromItsFirstFrameAStandingOneKeepsItsPose) {
  for (const bool sitting : {true, false}) {
    SCOPED_TRACE(sitting ? "sitting" : "standing");
    engine::test::SimWorld sim;
    engine::GameObject& figure = sim.world().CreateGameObject("Clerk");
    figure.SetActive(false);
    auto& controller = figure.AddComponent<UpgradeEmployeeController>();
    controller._sittingEmployee = sitting;
    engine::GameObject& model = sim.world().CreateGameObject("Model", &figure.GetTransform());
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetDefaultState("Happy Idle");
    figure.SetActive(true);
    sim.Step();
    EXPECT_EQ(controller.GetAnimator(), &animator);
    EXPECT_EQ(animator.CurrentStateName(), sitting ? "Sitting" : "Happy Idle");
    EXPECT_FALSE(animator.IsInTransition()) << "played at once";
  }
}

}  // namespace
}  // namespace airport
