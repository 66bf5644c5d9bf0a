// Live-camera choice by priority, blends and cuts, follow offsets and lens, frame timing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Checks which virtual camera the brain makes live and what pose and lens the real camera then
// has. The fixture builds the main camera with its brain; tests add virtual cameras and change
// their priority or target. Such changes take effect in the next simulation step, where the brain
// picks the live camera and cuts or blends towards it, so the checks follow a step. With a blend
// time set, the step that notices the change still shows the old pose.
class RigFixture : public ::testing::Test {
 protected:
  RigFixture() {
    CameraRig::Of(sim.world());
    GameObject& go = sim->CreateGameObject("Main Camera");
    camera = &go.AddComponent<Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographic(true);
    brain = &go.AddComponent<CameraBrain>();
  }
  // AddComponent activates the camera, so the order of these calls in a test is the order that
  // settles ties in priority.
  VirtualCamera& MakeVcam(const char* name, int priority, Vector3 pos) {
    GameObject& go = sim->CreateGameObject(name);
    go.GetTransform().SetPosition(pos);
    VirtualCamera& v = go.AddComponent<VirtualCamera>();
    v.SetPriority(priority);
    return v;
  }
  Vector3 CameraPos() const { return camera->GetTransform().Position(); }

  SimWorld sim;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(RigFixture, HighestEnabledPriorityIsLiveAndTiesGoToTheLatestActivated) {
  VirtualCamera& follow = MakeVcam("Follow", 10, {0, 20, 0});
  VirtualCamera& tutorial = MakeVcam("Tutorial", 0, {5, 20, 0});
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);
  EXPECT_TRUE(follow.IsLive());

  tutorial.SetPriority(50);
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &tutorial);
  EXPECT_FALSE(follow.IsLive());

  tutorial.SetPriority(0);
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);

  VirtualCamera& other = MakeVcam("Other", 10, {9, 9, 9});  // same priority, activated later
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &other);
  other.SetEnabled(false);
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);
  // Other is already disabled, so these two leave no candidate and the brain reports null.
  follow.GetGameObject().SetActive(false);
  tutorial.GetGameObject().SetActive(false);
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(RigFixture, ActivationEventNamesIncomingAndOutgoing) {
  VirtualCamera& a = MakeVcam("A", 10, {});
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> seen;
  brain->CameraActivated.Add([&](VirtualCamera* in, VirtualCamera* out) { seen.emplace_back(in, out); });
  sim.Step();
  VirtualCamera& b = MakeVcam("B", 100, {});
  sim.Step();
  sim.Step();
  ASSERT_EQ(seen.size(), 2u);
  // The cast gives the pair the element type of seen; a bare nullptr would make its second type
  // std::nullptr_t.
  EXPECT_EQ(seen[0], std::make_pair(&a, static_cast<VirtualCamera*>(nullptr)));
  EXPECT_EQ(seen[1], std::make_pair(&b, &a));
}

TEST_F(RigFixture, BlendEasesOverTheDefaultBlendTimeAndZeroCuts) {
  brain->SetDefaultBlend(1);
  MakeVcam("From", 10, {0, 0, 0});
  sim.Step(0.1);
  VirtualCamera& to = MakeVcam("To", 20, {10, 0, 0});
  sim.Step(0.1);  // the blend starts here, on screen: still the old pose
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraPos().x, 0, 1e-4);
  sim.RunFrames(5, 0.1);  // half way: the eased curve crosses the middle
  EXPECT_NEAR(CameraPos().x, 5, 1e-3);
  EXPECT_NEAR(brain->BlendProgress(), 0.5, 1e-4);
  sim.RunFrames(5, 0.1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CameraPos().x, 10, 1e-4);

  brain->SetDefaultBlend(0);
  to.SetPriority(0);
  sim.Step(0.1);
  EXPECT_NEAR(CameraPos().x, 0, 1e-4);  // cut at once
}

TEST_F(RigFixture, BlendsStandStillAtTimeScaleZeroUnlessTheBrainIgnoresIt) {
  brain->SetDefaultBlend(1);
  MakeVcam("From", 10, {0, 0, 0});
  sim.Step(0.1);
  MakeVcam("To", 20, {10, 0, 0});
  sim.Step(0.1);
  sim.SetTimeScale(0);
  sim.RunFrames(5, 0.1);
  EXPECT_NEAR(CameraPos().x, 0, 1e-4);
  // The blend goes on from where it froze: 0.5 s of real time gives x = 5. Had the frozen 0.5 s
  // been caught up, it would be finished at 10.
  brain->SetIgnoreTimeScale(true);
  sim.RunFrames(5, 0.1);
  EXPECT_NEAR(CameraPos().x, 5, 1e-3);
}

TEST_F(RigFixture, InterruptedBlendStartsFromWhatIsOnScreen) {
  brain->SetDefaultBlend(1);
  VirtualCamera& a = MakeVcam("A", 10, {0, 0, 0});
  sim.Step(0.1);
  VirtualCamera& b = MakeVcam("B", 20, {10, 0, 0});
  sim.Step(0.1);
  sim.RunFrames(5, 0.1);  // on screen at x = 5
  b.SetPriority(0);       // back to A, from the middle
  // The new blend starts at 5, not at B's own 10, so the camera does not jump. It then takes the
  // full 1 s again, although just half the way is left.
  sim.Step(0.1);
  EXPECT_NEAR(CameraPos().x, 5, 1e-3);
  sim.RunFrames(10, 0.1);
  EXPECT_NEAR(CameraPos().x, 0, 1e-4);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
}

TEST_F(RigFixture, FollowOffsetLookAtAndLensReachTheCamera) {
  GameObject& player = sim->CreateGameObject("Player");
  VirtualCamera& follow = MakeVcam("Follow", 10, {});
  follow.GetGameObject().AddComponent<FollowOffset>().SetOffset({0, 22, -10});
  follow.SetFollow(&player.GetTransform());
  follow.Lens().orthographicSize = 12;
  follow.Lens().nearClipPlane = -25;
  sim.Step();
  EXPECT_EQ(CameraPos(), (Vector3{0, 22, -10}));
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12);
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), -25);

  player.GetTransform().SetPosition({3, 0, 4});
  sim.Step();
  // The offset is added to the target's position: (3, 0, 4) + (0, 22, -10).
  EXPECT_EQ(CameraPos(), (Vector3{3, 22, -6}));

  GameObject& chest = sim->CreateGameObject("Chest");
  chest.GetTransform().SetPosition({0, 0, 10});
  VirtualCamera& zoom = MakeVcam("Chest", 100, {0, 10, 0});
  zoom.SetLookAt(&chest.GetTransform());
  // Without the cut the view would still be blending from Follow, and the direction below would
  // not be that of the new camera.
  brain->SetDefaultBlend(0);
  sim.Step();
  const Vector3 fwd = camera->GetTransform().Forward();
  // From (0, 10, 0) to the chest at (0, 0, 10) is (0, -10, 10), about (0, -0.707, 0.707) once
  // normalised.
  const Vector3 want = Vector3{0, -10, 10}.Normalized();
  EXPECT_NEAR(fwd.x, want.x, 1e-4);
  EXPECT_NEAR(fwd.y, want.y, 1e-4);
  EXPECT_NEAR(fwd.z, want.z, 1e-4);

  sim->Destroy(player);
  sim.Step();
  sim.Step();
  EXPECT_EQ(follow.Follow(), nullptr);  // a destroyed target reads as none
}

// A shot requested during Update is on screen in the same frame, and the visibility pass of that
// frame already sees through the moved camera.
TEST_F(RigFixture, TheRigRunsInTheCameraPhaseBeforeVisibility) {
  // A blend would show the old pose on its first frame and leave the pad out of view.
  brain->SetDefaultBlend(0);
  camera->GetTransform().SetEulerAngles({90, 0, 0});
  VirtualCamera& follow = MakeVcam("Follow", 10, {0, 10, 0});
  follow.GetTransform().SetEulerAngles({90, 0, 0});
  VirtualCamera& shot = MakeVcam("Shot", 0, {100, 10, 0});
  shot.GetTransform().SetEulerAngles({90, 0, 0});
  GameObject& pad = sim->CreateGameObject("Pad");
  pad.GetTransform().SetPosition({100, 0, 0});
  auto& r = pad.AddComponent<MeshRenderer>();
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
  shot.SetPriority(50);
  // Had visibility been worked out before the camera moved, the pad at x = 100 would still be
  // judged from x = 0 in this step and be hidden.
  sim.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &shot);
  EXPECT_TRUE(r.IsVisible());
}

}  // namespace
}  // namespace engine::test
