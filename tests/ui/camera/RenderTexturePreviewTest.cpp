// The staff preview of the upgrade popup: the camera of the zone's role, the mask kept when the
// preview comes back within 0.2 s, the exit button, the figures' punch on an upgrade click; on the
// first airport the preview cameras are off while a rewarded video plays and on beside a banner.
#include <gtest/gtest.h>

#include <vector>

#include "economy/upgradezones/UpgradeBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "services/ads/QorAdController.h"
#include "tests/airport/game/GameRun.h"
#include "tests/support/SimWorld.h"
#include "ui/camera/CameraManager.h"
#include "ui/camera/RenderTextureController.h"
#include "ui/camera/TextureRenderCamBehaviour.h"
#include "ui/popups/UpgradeButtonElement.h"

namespace airport {
namespace {

// Four preview cameras with a figure each, the frame with its mask and exit button, a staff zone.
class PreviewRig {
 public:
  // Builds previews and frame inactive, assigns their references and only then switches them on,
  // so neither controller nor frame starts with empty fields.
  explicit PreviewRig(engine::World& world) {
    engine::GameObject& root = world.CreateGameObject("Previews");
    root.SetActive(false);
    for (engine::Camera*& cam : cams) {
      engine::GameObject& go = world.CreateGameObject("PreviewCam", &root.GetTransform());
      cam = &go.AddComponent<engine::Camera>();
      engine::GameObject& figure = world.CreateGameObject("Figure", &root.GetTransform());
      // A scale other than 1, so a punch that ended at the default scale instead of the authored
      // one would be noticed.
      figure.GetTransform().SetLocalScale({2, 2, 2});
      figures.push_back(&figure.GetTransform());
    }
    controller = &root.AddComponent<RenderTextureController>();
    // The order of `cams` is fixed here, and CamsOn and the expected lists in the tests depend on
    // it.
    controller->_checkInCam = cams[0];
    controller->_securityCam = cams[1];
    controller->_gateCam = cams[2];
    controller->_pilotCam = cams[3];
    for (engine::Transform* figure : figures) controller->_employees.emplace_back(&figure->GetGameObject());
    root.SetActive(true);

    engine::GameObject& frameGo = world.CreateGameObject("Frame");
    mask = &world.CreateGameObject("Mask", &frameGo.GetTransform());
    // Hidden from the start, so a mask seen later was shown by the preview.
    mask->SetActive(false);
    exit = &world.CreateGameObject("Exit", &frameGo.GetTransform()).AddComponent<engine::Button>();
    frameGo.SetActive(false);
    frame = &frameGo.AddComponent<TextureRenderCamBehaviour>();
    frame->_mask = mask;
    frame->_exitButton = exit;
    frameGo.SetActive(true);

    zone = &world.CreateGameObject("Zone").AddComponent<UpgradeBuilding>();
  }

  // Sized to four null slots beforehand, because the constructor's loop fills the slots by
  // reference and adds none.
  std::vector<engine::Camera*> cams = std::vector<engine::Camera*>(4);
  std::vector<engine::Transform*> figures;
  RenderTextureController* controller = nullptr;
  TextureRenderCamBehaviour* frame = nullptr;
  engine::GameObject* mask = nullptr;
  engine::Button* exit = nullptr;
  UpgradeBuilding* zone = nullptr;
};

class RenderTexturePreviewTest : public ::testing::Test {
 protected:
  // The rig is a member and so already built; this frame lets its components start before the test
  // body runs.
  void SetUp() override { sim.Step(); }

  /// Which preview cameras are on, in the order check-in, security, gate, pilot.
  std::vector<bool> CamsOn() const {
    std::vector<bool> on;
    // ActiveSelf reads the camera object's own switch, which is what the controller turns on and
    // off.
    for (const engine::Camera* cam : rig.cams) on.push_back(cam->GetGameObject().ActiveSelf());
    return on;
  }

  engine::test::SimWorld sim;
  // Must stay below `sim`: members are initialized in the order of declaration, and the rig is
  // built in that world.
  PreviewRig rig{sim.world()};
};

TEST_F(RenderTexturePreviewTest, EachStaffRoleChoosesItsCameraAndTheShuttleDriverHidesTheMask) {
  struct Case {
    EmployeeType role;
    std::vector<bool> camsOn;
    bool maskShown;
  };
  const Case cases[] = {
      {EmployeeType::CheckInEmployee, {true, false, false, false}, true},
      {EmployeeType::SecurityEmployee, {false, true, false, false}, true},
      {EmployeeType::LandingGateEmployee, {false, false, true, false}, true},
      {EmployeeType::Pilot, {false, false, false, true}, true},
      // The pilot's camera stays current: the driver and other roles choose none.
      {EmployeeType::ShuttleDriverEmployee, {false, false, false, true}, false},
      {EmployeeType::BurgerKitchenEmployee, {false, false, false, true}, true},
  };
  // The cases run on one rig without a reset, so their order counts: the last two expect the
  // pilot's camera only because the pilot's case came just before them.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    rig.controller->SetActive(true, c.role, rig.zone);
    EXPECT_EQ(CamsOn(), c.camsOn);
    EXPECT_EQ(rig.frame->IsMaskShown(), c.maskShown);
    EXPECT_EQ(rig.controller->CurrentUpgradeBuilding(), rig.zone);
  }
  rig.controller->SetActive(false, EmployeeType::Pilot, rig.zone);
  EXPECT_EQ(CamsOn(), (std::vector<bool>{false, false, false, true})) << "off leaves the current camera on";
}

TEST_F(RenderTexturePreviewTest, TheSameCameraTwiceTouchesNoOtherAndNoBuildingDoesNothing) {
  rig.controller->SetActive(true, EmployeeType::SecurityEmployee, rig.zone);
  rig.cams[0]->GetGameObject().SetActive(true);  // another camera switched on by hand
  rig.controller->SetActive(true, EmployeeType::SecurityEmployee, rig.zone);
  // Camera 0 is still on, so choosing the current camera again returned early and did not switch
  // the others off.
  EXPECT_EQ(CamsOn(), (std::vector<bool>{true, true, false, false}));
  rig.controller->SetActive(true, EmployeeType::Pilot, nullptr);
  EXPECT_EQ(rig.controller->CurrentCam(), rig.cams[1]) << "without a building nothing changes";
  rig.controller->DisabledAllCam();
  EXPECT_EQ(CamsOn(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(rig.controller->CurrentCam(), nullptr);
}

TEST_F(RenderTexturePreviewTest, TheMaskHidesTwoTenthsOfASecondAfterOffUnlessThePreviewIsBackOn) {
  rig.controller->SetActive(true, EmployeeType::CheckInEmployee, rig.zone);
  ASSERT_TRUE(rig.frame->IsMaskShown());
  rig.controller->SetActive(false, EmployeeType::CheckInEmployee, rig.zone);
  sim.RunFor(0.1);
  rig.controller->SetActive(true, EmployeeType::CheckInEmployee, rig.zone);
  // Counted from switching off, the hide was due at 0.2 s, and this looks at 0.4 s. The mask is
  // still there because the preview came back at 0.1 s.
  sim.RunFor(0.3);
  EXPECT_TRUE(rig.frame->IsMaskShown()) << "on again within 0.2 s: the pending hide does nothing";
  rig.controller->SetActive(false, EmployeeType::CheckInEmployee, rig.zone);
  // Now the hide is left to run: the mask is still shown at 0.15 s and gone at 0.25 s.
  sim.RunFor(0.15);
  EXPECT_TRUE(rig.frame->IsMaskShown());
  sim.RunFor(0.1);
  EXPECT_FALSE(rig.frame->IsMaskShown());
}

TEST_F(RenderTexturePreviewTest, TheExitButtonListensOnlyWhileOnAndRunsTheStoredHook) {
  int hookRuns = 0;
  rig.frame->SetUpgradeCams([&hookRuns] { ++hookRuns; });
  // The hook runs although the preview was never switched on; it belongs to DisableCameras and not
  // to the button.
  rig.frame->DisableCameras();
  EXPECT_EQ(hookRuns, 1);
  rig.exit->Click();
  EXPECT_EQ(hookRuns, 1) << "no listener while the preview is off";
  // Switching on adds the button's listener and keeps the hook stored earlier, so the next click
  // brings the count to 2.
  rig.controller->SetActive(true, EmployeeType::Pilot, rig.zone);
  rig.exit->Click();
  EXPECT_FALSE(rig.frame->IsOn());
  EXPECT_EQ(hookRuns, 2);
  // Leaving by the button hides the mask with the same 0.2 s delay, so the check waits a little
  // longer.
  sim.RunFor(0.3);
  EXPECT_FALSE(rig.frame->IsMaskShown());
  rig.exit->Click();
  EXPECT_EQ(hookRuns, 2) << "the exit removed its listener";
}

TEST_F(RenderTexturePreviewTest, AnUpgradeClickPunchesEveryFigureFromItsAuthoredScale) {
  // From its current 3 this figure would swell to about 3.6; the 2.4 expected below shows that the
  // punch starts from the remembered scale of 2.
  rig.figures[1]->SetLocalScale({3, 3, 3});  // left mid-punch by an earlier click
  UpgradeButtonElement::UpgradeButtonClick.Raise();
  // Stops just before the peak, where the scale is close to 2 x 1.2 = 2.4; the tolerance covers
  // the small remainder.
  sim.RunFor(RenderTextureController::kPunchSeconds * 0.98);
  for (const engine::Transform* figure : rig.figures) EXPECT_NEAR(figure->LocalScale().x, 2.4f, 0.05f);
  // Covers the way back with 0.05 s to spare, after which each figure must be at its authored
  // scale exactly.
  sim.RunFor(RenderTextureController::kPunchSeconds + 0.05);
  for (const engine::Transform* figure : rig.figures) EXPECT_FLOAT_EQ(figure->LocalScale().x, 2);
}

TEST(RenderTextureAdsTest, ARewardedVideoTurnsTheFirstAirportsPreviewsOffUntilItEndsABannerDoesNot) {
  // Declared before the run, so the folder outlives the game that writes to it.
  engine::test::TempFolder install;
  test::LevelRun run(install);
  run.GiveSavedConsent();
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  CameraManager* rig = CameraManager::Instance();
  ASSERT_NE(rig, nullptr);
  ASSERT_EQ(rig->_renderTextureCams.size(), 4U) << "the level's four preview cameras";
  auto camsEnabled = [rig] {
    int enabled = 0;
    // A camera that no longer exists counts as not enabled, so a lost camera would also lower the
    // number.
    for (const auto& cam : rig->_renderTextureCams) enabled += cam.Get() != nullptr && cam.Get()->IsEnabled() ? 1 : 0;
    return enabled;
  };
  ASSERT_EQ(camsEnabled(), 4);

  QorAdController* ads = QorAdController::Instance();
  ASSERT_NE(ads, nullptr);
  // The banner comes first, while no video has run, so the count of 4 cannot be the result of
  // cameras being switched back on.
  ads->StartBanner();
  ASSERT_TRUE(run.sim().RunUntil([ads] { return ads->IsBannerVisible(); }, 30.0)) << "the banner shows";
  EXPECT_EQ(camsEnabled(), 4) << "a banner leaves the previews on";

  int started = 0;
  int finished = 0;
  // Both listeners are added before the video is requested, so neither signal can be missed. The
  // test waits for them because start and end come at times it does not control.
  QorAdController::AdStarted.Add(engine::World::CurrentOwner(), [&started](AdFormat) { ++started; });
  QorAdController::AdFinished.Add(engine::World::CurrentOwner(), [&finished](AdFormat, AdUserResult) { ++finished; });
  ASSERT_TRUE(run.sim().RunUntil([ads] { return ads->IsRewardedVideoReady(); }, 30.0));
  ads->StartRewarded("preview_test");
  ASSERT_TRUE(run.sim().RunUntil([&started] { return started > 0; }, 10.0));
  EXPECT_EQ(camsEnabled(), 0) << "off while the video plays";
  // The wait is in simulated time and long enough for the whole video; the cameras are expected
  // back as soon as the finish has been signalled.
  ASSERT_TRUE(run.sim().RunUntil([&finished] { return finished > 0; }, 60.0));
  EXPECT_EQ(camsEnabled(), 4) << "on again once it ends";
}

}  // namespace
}  // namespace airport
