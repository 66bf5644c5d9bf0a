// The tutorial camera's shots: allowed 2 s after the rig starts, back to the follow camera after
// their delay, a new shot taking over a running one, tutorial shots left out while missions run;
// the lens values the rig hands its cameras, the chest zoom and the pet popup's lift.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

// A bare rig with no virtual cameras assigned, so these tests follow a shot only through
// TutorialTarget and TutorialPriority. Both targets are plain objects in the same world.
class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = &sim.world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
    first = &sim.world().CreateGameObject("First").GetTransform();
    second = &sim.world().CreateGameObject("Second").GetTransform();
    // The first frame starts the rig, and its opening 2 s are counted from about here.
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
  // The null result below also shows that the shot refused during the first 2 s was dropped and
  // not kept for later.
  camera->SetTutorialVCamTarget(nullptr, 3, false);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "a missing target is ignored";
  camera->SetTutorialVCamTarget(first, 3, false);
  EXPECT_EQ(camera->TutorialTarget(), first);
  EXPECT_EQ(camera->TutorialPriority(), CameraManager::kTutorialPriority);
  // Looks at 2.9 s and then at 3.1 s, on either side of the 3 s delay.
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
  // The first shot would return at 1.0 s. Taken over at 0.8 s, the new one ends at 3.8 s: the
  // checks at 1.8 s and 3.9 s lie after the old end and after the new one.
  camera->SetTutorialVCamTarget(second, 3, true);
  EXPECT_EQ(camera->TutorialTarget(), second);
  sim.RunFor(1.0);
  EXPECT_EQ(camera->TutorialTarget(), second) << "the first shot's return was dropped";
  sim.RunFor(2.1);
  EXPECT_EQ(camera->TutorialTarget(), nullptr);
  // The previous shot has already ended, so the pause is tested only for what it does to a shot
  // that comes after it.
  camera->PauseTutorialCam();
  camera->SetTutorialVCamTarget(first, 1, false);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "paused, no shot";
}

TEST_F(CameraManagerTest, ATutorialShotIsDroppedOneSecondAfterTheStartAndShownAtTwoAndAHalf) {
  struct Case {
    double at;  ///< seconds after the rig's start
    bool shown;
  };
  for (const Case c : {Case{1.0, false}, Case{2.5, true}}) {
    SCOPED_TRACE(c.at);
    // Each case needs a world of its own, because the waiting time runs from the rig's start and
    // cannot be wound back.
    engine::test::SimWorld world;
    auto& rig = world.world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
    engine::Transform& target = world.world().CreateGameObject("Target").GetTransform();
    world.RunFor(c.at);
    rig.SetTutorialVCamTarget(&target, 3, true);
    EXPECT_EQ(rig.TutorialTarget(), c.shown ? &target : nullptr);
  }
}

TEST_F(CameraManagerTest, TwoShotsOneSecondApartWithDelayThreeEndFourSecondsAfterTheFirst) {
  sim.RunFor(2.1);
  camera->SetTutorialVCamTarget(first, 3, false);
  sim.RunFor(1.0);
  // Asked for at 1.0 s with a delay of 3 s, so the end is due at 4.0 s; had the first delay been
  // kept, the target would be gone at 3.0 s.
  camera->SetTutorialVCamTarget(second, 3, false);
  sim.RunFor(2.9);
  EXPECT_EQ(camera->TutorialTarget(), second) << "3.9 s after the first";
  sim.RunFor(0.2);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "4.1 s after the first";
}

// A rig of the level's five cameras, as the content authors them.
class CameraRigFixture {
 public:
  // The root stays inactive until the five cameras are assigned, so the rig starts with the full
  // set. Sizes and priorities differ between the cameras, which lets a test see what the rig
  // copied and what it left alone.
  explicit CameraRigFixture(engine::World& world) {
    engine::GameObject& root = world.CreateGameObject("CameraRig");
    root.SetActive(false);
    follow = &Vcam(world, root, "FollowVCam", 10, 14);
    follow->GetGameObject().AddComponent<engine::FollowOffset>().SetOffset({0, 40, -30});
    // Only the follow camera is tilted; finding 53 degrees on another camera therefore means the
    // rig handed the angle on.
    follow->GetTransform().SetRotation(engine::Quaternion::Euler({53, 0, 0}));
    start = &Vcam(world, root, "StartVCam", 20, 20);
    tutorial = &Vcam(world, root, "TutorialVCam", 0, 8);
    upgrade = &Vcam(world, root, "UpgradeVCam", 0, 9);
    chest = &Vcam(world, root, "ChestVCam", 0, 8);
    rig = &root.AddComponent<CameraManager>();
    rig->_followVCam = follow;
    rig->_startVCam = start;
    rig->_tutorialVCam = tutorial;
    rig->_upgradeVCam = upgrade;
    rig->_interstitialChestVCam = chest;
    root.SetActive(true);
  }

  CameraManager* rig = nullptr;
  engine::VirtualCamera* follow = nullptr;
  engine::VirtualCamera* start = nullptr;
  engine::VirtualCamera* tutorial = nullptr;
  engine::VirtualCamera* upgrade = nullptr;
  engine::VirtualCamera* chest = nullptr;

 private:
  // Each camera starts with the same near plane of -50, so a camera the rig has written to stands
  // out from one it has not.
  static engine::VirtualCamera& Vcam(engine::World& world, engine::GameObject& root, const char* name, int priority,
                                     float size) {
    engine::GameObject& go = world.CreateGameObject(name, &root.GetTransform());
    auto& cam = go.AddComponent<engine::VirtualCamera>();
    cam.SetPriority(priority);
    cam.Lens().orthographicSize = size;
    cam.Lens().nearClipPlane = -50;
    return cam;
  }
};

TEST(CameraRigTest, TheRigHandsItsCamerasTheFollowLensAndDropsTheOpeningShotAfterHalfASecond) {
  engine::test::SimWorld sim;
  CameraRigFixture f(sim.world());
  sim.Step();
  // Both were authored with 8, so 14 can only have come from the follow camera.
  for (const engine::VirtualCamera* cam : {f.tutorial, f.chest})
    EXPECT_FLOAT_EQ(cam->Lens().orthographicSize, 14) << cam->GetGameObject().Name();
  EXPECT_FLOAT_EQ(f.upgrade->Lens().orthographicSize, 9) << "the upgrade camera keeps its own";
  for (const engine::VirtualCamera* cam : {f.follow, f.tutorial, f.start, f.chest}) {
    EXPECT_FLOAT_EQ(cam->Lens().nearClipPlane, CameraManager::kNearClipPlane) << cam->GetGameObject().Name();
    EXPECT_NEAR(cam->GetTransform().EulerAngles().x, 53, 1e-3) << cam->GetGameObject().Name();
  }
  EXPECT_FLOAT_EQ(f.upgrade->Lens().nearClipPlane, -50);
  // At 20 the opening camera outranks the follow camera's 10 until its priority falls to 0.
  EXPECT_EQ(f.start->Priority(), 20);
  // With the frame already run this is just past the half second after which the opening shot is
  // dropped.
  sim.RunFor(0.55);
  EXPECT_EQ(f.start->Priority(), 0) << "the rig blends to the follow camera";
  EXPECT_EQ(f.follow->Priority(), 10);

  // Brings the rig to more than 2.5 s after its start, well past the 2 s in which shots are
  // refused.
  sim.RunFor(2);
  f.rig->SetUpgradeVCam(&f.follow->GetTransform(), &f.start->GetTransform());
  EXPECT_EQ(f.upgrade->Priority(), CameraManager::kTutorialPriority);
  f.rig->SetFollowVCam();
  EXPECT_EQ(f.upgrade->Priority(), 0);
}

TEST(CameraRigTest, TheChestZoomRestartsEachTimeAndThePetPopupLiftsTheFollowOffset) {
  engine::test::SimWorld sim;
  CameraRigFixture f(sim.world());
  engine::Transform& chest = sim.world().CreateGameObject("Chest").GetTransform();
  sim.Step();
  int zoomsDone = 0;
  // Initializing sets up the zoom without running it: a second later the size is still the 14
  // taken from the follow lens and the callback has not been needed.
  f.rig->InitializeInterstitialChestVCam(&chest, [&zoomsDone] { ++zoomsDone; });
  sim.RunFor(1);
  EXPECT_FLOAT_EQ(f.chest->Lens().orthographicSize, 14) << "prepared paused";
  // Two rounds, because after the first the size alone could not show that the zoom ran again; the
  // callback count, which must equal the round, does.
  for (int round = 1; round <= 2; ++round) {
    f.rig->StartInterstitialChestVCam();
    EXPECT_EQ(f.chest->Priority(), CameraManager::_interstitialChestVCamPriority);
    sim.RunFor(0.8);
    EXPECT_FLOAT_EQ(f.chest->Lens().orthographicSize, CameraManager::kChestZoomSize);
    EXPECT_EQ(zoomsDone, round);
    f.rig->StopInterstitialChestVCam();
    EXPECT_EQ(f.chest->Priority(), 0);
  }
  // Stopping only lowers the priority; the chest stays the camera's target for the next start.
  EXPECT_EQ(f.chest->Follow(), &chest);

  auto height = [&f] { return f.follow->GetGameObject().GetComponent<engine::FollowOffset>()->Offset().y; };
  f.rig->OnPetPopupOpen();
  sim.RunFor(0.8);
  EXPECT_FLOAT_EQ(height(), CameraManager::kPetLiftHeight);
  f.rig->OnPetPopupClose();
  sim.RunFor(0.8);
  // The lift has to return to the 40 set in the fixture, so the rig must remember the height from
  // before the popup opened.
  EXPECT_FLOAT_EQ(height(), 40) << "back to the authored height";
}

TEST(CameraRigTest, WithMissionsOnATutorialShotIsIgnoredAndTheSameShotOtherwiseIsShown) {
  struct Case {
    const char* settings;
    bool isTutorial;
    bool shown;
  };
  // The first two cases differ only in `isTutorial` and the first and third only in the setting,
  // so a shot is refused just when both are true.
  const Case cases[] = {
      {R"({"isMissionActive":true})", true, false},
      {R"({"isMissionActive":true})", false, true},
      {R"({"isMissionActive":false})", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.isTutorial ? " tutorial" : " plain"));
    // A fresh folder and run per case keep one case's stored settings from reaching the next. The
    // folder is declared first, so it is destroyed after the run that uses it.
    engine::test::TempFolder install;
    test::GameRun run(install);
    run.Start();
    // The settings have to be stored before InitializeOffline, which is what brings them into
    // effect without a network.
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, c.settings));
    QorGm::RemoteSettings().InitializeOffline();
    auto& rig = run.world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
    engine::Transform& target = run.world().CreateGameObject("Target").GetTransform();
    // Past the opening 2 s, so only the mission setting can still refuse the shot.
    run.RunFor(2.5);
    rig.SetTutorialVCamTarget(&target, 1, c.isTutorial);
    EXPECT_EQ(rig.TutorialTarget(), c.shown ? &target : nullptr);
  }
}

}  // namespace
}  // namespace airport
