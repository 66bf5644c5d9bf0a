// The small UI components: facing a target or the camera, the fading touch blocker, the text pulse,
// scaling to the screen's shape and stripping a renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/uihelpers/CanvasLookAt.h"
#include "foundation/uihelpers/DestroyRenderer.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "foundation/uihelpers/TextAnimationUtility.h"
#include "foundation/uihelpers/UIScaleUtility.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Puts each small UI component on an object in a simulated world and compares the resulting
// direction, colour, scale or set of components with the expected one. Each test gets a fresh
// world from the fixture. Several objects are assembled while inactive and then activated, so that
// enabling the component finds its neighbours and settings in place. The animated components are
// also checked through the number of active tweens, which must return to zero when they finish or
// stop.
void ExpectDirection(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Alpha is compared as well and matters most for the blocker: both ends of its fade are black and
// differ only in alpha, 0 and 0.5.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

struct UiHelpersTest : ::testing::Test {
  engine::test::SimWorld sim;
};

// ---- CanvasLookAt ---------------------------------------------------------------------------

TEST_F(UiHelpersTest, CanvasFacesItsTargetThenTheMainCameraThenStays) {
  GameObject& canvas = sim->CreateGameObject("Canvas");
  auto& look = canvas.AddComponent<CanvasLookAt>();
  // A turn of 30 degrees matches none of the directions expected later, so a canvas that was left
  // alone can be told from one that was turned.
  const engine::Quaternion start = engine::Quaternion::Euler({0, 30, 0});
  canvas.GetTransform().SetRotation(start);

  sim.Step();
  ExpectDirection(canvas.GetTransform().Forward(), start * Vector3::Forward());  // nothing to face

  GameObject& cam = sim->CreateGameObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().SetMainCamera(true);
  sim.Step();
  // From the canvas at the origin to the camera at (0, 0, -10) the unit direction is (0, 0, -1).
  ExpectDirection(canvas.GetTransform().Forward(), {0, 0, -1});

  GameObject& target = sim->CreateGameObject("Target");
  target.GetTransform().SetPosition({5, 0, 0});
  // The camera is still there, so this also shows that a set target wins over it.
  look._lookAtTransform = &target;
  sim.Step();
  ExpectDirection(canvas.GetTransform().Forward(), {1, 0, 0});

  // The test does not clear _lookAtTransform; the component has to notice by itself that its
  // target is gone.
  sim->Destroy(target);
  sim.Step();
  sim.Step();
  SCOPED_TRACE("a destroyed target falls back to the camera");
  ExpectDirection(canvas.GetTransform().Forward(), {0, 0, -1});
}

// ---- RaycastPreventer -----------------------------------------------------------------------

TEST_F(UiHelpersTest, BlockerFadesFromTheFirstToTheEndColourEachTimeItIsEnabled) {
  GameObject& go = sim->CreateGameObject("Dim");
  // Inactive during assembly, so the image exists and is white before the blocker is first
  // enabled.
  go.SetActive(false);
  auto& image = go.AddComponent<engine::RawImage>();
  image.SetColor(Color::White());
  go.AddComponent<RaycastPreventer>();
  go.SetActive(true);
  // No frame has run since the activation, so enabling itself must have replaced white with the
  // first colour.
  ExpectColorNear(image.GetColor(), {0, 0, 0, 0});
  sim.RunFor(0.1);
  EXPECT_GT(image.GetColor().a, 0.0f);
  EXPECT_LT(image.GetColor().a, 0.5f);
  // Together with the 0.1 s above this makes 0.25 s, by which time the fade must have ended.
  sim.RunFor(0.15);
  ExpectColorNear(image.GetColor(), {0, 0, 0, 0.5f});
  EXPECT_TRUE(image.RaycastTarget()) << "it blocks touches behind it";

  // Without a frame in between, the colour must jump back from alpha 0.5 to 0 instead of going on
  // from where it stood.
  go.SetActive(false);
  go.SetActive(true);
  ExpectColorNear(image.GetColor(), {0, 0, 0, 0});
  sim.RunFor(0.25);
  ExpectColorNear(image.GetColor(), {0, 0, 0, 0.5f});
  EXPECT_EQ(engine::TweenSystem::Of(sim.world()).ActiveTweens(), 0);
}

TEST_F(UiHelpersTest, BlockerWithoutARawImageIsLoggedNotFatal) {
  // No frame is run: the error must be logged as soon as the component is added to an active
  // object.
  sim->CreateGameObject("Dim").AddComponent<RaycastPreventer>();
  EXPECT_TRUE(sim.Logged(engine::LogType::Error, "RaycastPreventer on 'Dim' has no raw image"));
}

// ---- TextAnimationUtility -------------------------------------------------------------------

TEST_F(UiHelpersTest, TextPulsesBetweenOneAndOnePointOneFiveUntilStopped) {
  GameObject& go = sim->CreateGameObject("Label");
  go.AddComponent<engine::Text>();
  auto& pulse = go.AddComponent<TextAnimationUtility>();
  ASSERT_NE(pulse.text(), nullptr);
  pulse.StartAnimation();
  pulse.StartAnimation();  // a second start replaces the first
  EXPECT_EQ(engine::TweenSystem::Of(sim.world()).ActiveTweens(), 1);

  // Both start outside the pulse's range, so the first sample replaces them: min(10, 1) is 1 and
  // max(0, 1) is 1.
  float lowest = 10, highest = 0;
  // 300 frames, five seconds at 60 per second, so that the samples take in the peak.
  for (int i = 0; i < 60 * 5; ++i) {
    sim.Step();
    const float s = go.GetTransform().LocalScale().x;
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  EXPECT_NEAR(highest, 1.15f, 0.01f);
  EXPECT_GE(lowest, 1.0f - 1e-4f);

  pulse.StopAnimation();
  // A copy of the scale at the moment of stopping; the exact comparison a second later fails if
  // anything still writes to the transform.
  const Vector3 stoppedAt = go.GetTransform().LocalScale();
  sim.RunFor(1.0);
  EXPECT_EQ(go.GetTransform().LocalScale(), stoppedAt) << "the scale stays where the pulse was";
  EXPECT_EQ(engine::TweenSystem::Of(sim.world()).ActiveTweens(), 0);
}

TEST_F(UiHelpersTest, DisablingStopsThePulse) {
  GameObject& go = sim->CreateGameObject("Label");
  go.AddComponent<engine::Text>();
  auto& pulse = go.AddComponent<TextAnimationUtility>();
  pulse.StartAnimation();
  sim.RunFor(0.3);
  // StopAnimation is not called, so disabling alone has to end the tween.
  pulse.SetEnabled(false);
  sim.Step();
  EXPECT_EQ(engine::TweenSystem::Of(sim.world()).ActiveTweens(), 0);
}

// ---- UIScaleUtility -------------------------------------------------------------------------

struct ScaleCase {
  int width, height;
  // The expected multiplier of the object's own scale, not the final scale.
  float factor;
};

TEST_F(UiHelpersTest, ScaleFollowsTheScreenShapeWithinItsLimits) {
  // The factor is the screen's width over height divided by 1125 / 2436, kept between 0.5 and 1.7.
  // 1536x2048 gives 0.75 / 0.462, about 1.62, and is used as it is; 2436x1125 gives about 4.69 and
  // is cut to 1.7; 300x2436 gives about 0.27 and is raised to 0.5.
  const ScaleCase cases[] = {
      {1125, 2436, 1.0f},                                 // the reference shape
      {1536, 2048, (1536.0f / 2048) / (1125.0f / 2436)},  // wider: grows
      {2436, 1125, 1.7f},                                 // much wider: the upper limit
      {1000, 2436, 1000.0f / 1125},                       // narrower: shrinks
      {300, 2436, 0.5f},                                  // much narrower: the lower limit
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::DisplayDef display;
    display.width = c.width;
    display.height = c.height;
    // The display is set before the component is added, because the scale is checked straight
    // after adding, with no frame between.
    engine::RenderSystem::Of(sim.world()).SetDisplay(display);
    GameObject& go = sim->CreateGameObject("Panel");
    // Starting from 2 shows that the factor multiplies the existing scale and does not replace it:
    // at the upper limit the result is 3.4, not 1.7.
    go.GetTransform().SetLocalScale({2, 2, 2});
    go.AddComponent<UIScaleUtility>();
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 2 * c.factor, 1e-4f);
    EXPECT_NEAR(go.GetTransform().LocalScale().z, 2 * c.factor, 1e-4f);
    sim->Destroy(go);
  }
}

TEST_F(UiHelpersTest, EnablingAndDisablingTwiceLeavesTheScaleAsItWas) {
  engine::DisplayDef wide;
  wide.width = 1536;
  wide.height = 2048;
  engine::RenderSystem::Of(sim.world()).SetDisplay(wide);
  GameObject& go = sim->CreateGameObject("Panel");
  // Three different values, so a restore that copied one axis to the others would show.
  go.GetTransform().SetLocalScale({1, 2, 3});
  auto& scaler = go.AddComponent<UIScaleUtility>();
  // Two rounds, because a scaler that took an already scaled value as its original would go wrong
  // only on a later round.
  for (int i = 0; i < 2; ++i) {
    scaler.SetEnabled(false);
    EXPECT_EQ(go.GetTransform().LocalScale(), (Vector3{1, 2, 3}));
    scaler.SetEnabled(true);
  }
  scaler.SetEnabled(false);
  EXPECT_EQ(go.GetTransform().LocalScale(), (Vector3{1, 2, 3}));
}

TEST_F(UiHelpersTest, ContentModeScalesTheFirstChildWhenNoContentIsSet) {
  engine::DisplayDef wide;
  wide.width = 2436;
  wide.height = 1125;
  engine::RenderSystem::Of(sim.world()).SetDisplay(wide);
  GameObject& go = sim->CreateGameObject("Panel");
  // _scaleContent and the child must be in place before enabling, which is when the component
  // picks what to scale.
  go.SetActive(false);
  GameObject& child = sim->CreateGameObject("Content", &go.GetTransform());
  auto& scaler = go.AddComponent<UIScaleUtility>();
  scaler._scaleContent = true;
  go.SetActive(true);
  EXPECT_NEAR(child.GetTransform().LocalScale().x, 1.7f, 1e-4f);
  // The panel itself keeps its scale; if it grew as well, the child would be enlarged twice on
  // screen.
  EXPECT_EQ(go.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

// ---- DestroyRenderer ------------------------------------------------------------------------

TEST_F(UiHelpersTest, StrippedObjectStaysUndrawn) {
  GameObject& go = sim->CreateGameObject("Marker");
  // The mesh parts are added before the object becomes active, so the stripper finds them when it
  // is enabled.
  go.SetActive(false);
  go.AddComponent<engine::MeshFilter>();
  go.AddComponent<engine::MeshRenderer>();
  go.AddComponent<DestroyRenderer>();
  go.SetActive(true);
  // A frame passes before the check. The object must outlive its parts, and the stripper must have
  // removed itself too.
  sim.Step();
  EXPECT_TRUE(go.IsAlive());
  EXPECT_EQ(go.GetComponent<engine::Renderer>(), nullptr);
  EXPECT_EQ(go.GetComponent<engine::MeshFilter>(), nullptr);
  EXPECT_EQ(go.GetComponent<DestroyRenderer>(), nullptr);
}

}  // namespace
}  // namespace airport
