// The tutorial camera's shots: allowed 2 s after the rig starts, back to the follow camera after
// their delay, a new shot taking over a running one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimWorld.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = &sim.world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
    first = &sim.world().CreateGameObject("First").GetTransform();
    second = &sim.world().CreateGameObject("Second").GetTransform();
    sim.Step();
  }

  engine::test::SimWorld sim;
  CameraManager* camera = nullptr;
  engine::Transform* first = nullptr;
  engine::Transform* second = nullptr;
};

TEST_F(CameraManagerTest, ShotsPlayTwoSecondsAfterTheStartAndReturnAfterTheirDelay) {
  camera->SetTutorialVCamTarget(first, 3, false);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "no shot in the rig's first 2 s";
  sim.RunFor(2.1);
  camera->SetTutorialVCamTarget(nullptr, 3, false);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "a missing target is ignored";
  camera->SetTutorialVCamTarget(first, 3, false);
  EXPECT_EQ(camera->TutorialTarget(), first);
  EXPECT_EQ(camera->TutorialPriority(), CameraManager::kTutorialPriority);
  sim.RunFor(2.9);
  EXPECT_EQ(camera->TutorialTarget(), first);
  sim.RunFor(0.2);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "back to the follow camera after 3 s";
  EXPECT_EQ(camera->TutorialPriority(), 0);
}

TEST_F(CameraManagerTest, ANewShotTakesItsTargetAndRestartsTheReturnFromItsOwnDelay) {
  sim.RunFor(2.1);
  camera->SetTutorialVCamTarget(first, 1, false);
  sim.RunFor(0.8);
  camera->SetTutorialVCamTarget(second, 3, true);
  EXPECT_EQ(camera->TutorialTarget(), second);
  sim.RunFor(1.0);
  EXPECT_EQ(camera->TutorialTarget(), second) << "the first shot's return was dropped";
  sim.RunFor(2.1);
  EXPECT_EQ(camera->TutorialTarget(), nullptr);
  camera->PauseTutorialCam();
  camera->SetTutorialVCamTarget(first, 1, false);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "paused, no shot";
}

}  // namespace
}  // namespace airport
