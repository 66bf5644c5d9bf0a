// Camera maths against the live pose, screen and quality state, visibility changes, materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Compares axis by axis, so a failure shows which one is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Takes away the part of the offset that lies along the ray and measures what is left. The
// direction has to have length 1. A point behind the origin is measured against the extended line.
float DistanceFromRay(const WorldRay& r, Vector3 p) {
  const Vector3 d = p - r.origin;
  const float along = Vector3::Dot(d, r.direction);
  return (d - r.direction * along).Magnitude();
}

class RenderFixture : public ::testing::Test {
 protected:
  // The screen is 1000 by 2000, so its aspect is 0.5 and an orthographic view is half as wide as
  // it is high. The tests work out their pixel values from this.
  RenderFixture() {
    DisplayDef d;
    d.width = 1000;
    d.height = 2000;
    render = &sim->AddSystem<RenderSystem>(sim.world(), d);
  }
  // Cameras are main by default; a test that needs a side camera passes false.
  Camera& MakeCamera(Vector3 pos, Vector3 euler, bool ortho, bool main = true) {
    GameObject& go = sim->CreateGameObject("Camera");
    go.GetTransform().SetPosition(pos);
    go.GetTransform().SetEulerAngles(euler);
    Camera& c = go.AddComponent<Camera>();
    c.SetOrthographic(ortho);
    c.SetMainCamera(main);
    return c;
  }
  SimWorld sim;
  RenderSystem* render = nullptr;
};

TEST_F(RenderFixture, OrthographicTopDownCameraMapsWorldToScreen) {
  Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
  cam.SetOrthographicSize(5);  // 10 units high, 5 wide on a 1:2 screen
  // The camera looks straight down at the origin, so the point lands in the middle of the screen.
  // The third value is the depth along the view, here the height of 10.
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {500, 1000, 10});
  // 2000 pixels for 10 units make 200 per unit, so x is 500 + 200 = 700 and y is 1000 + 400 =
  // 1400. With this pitch, world z runs up the screen.
  ExpectNear(cam.WorldToScreenPoint({1, 0, 2}), {700, 1400, 10});
  // The ray through a screen point runs straight down and hits the point it came from.
  const WorldRay ray = cam.ScreenPointToRay({700, 1400});
  ExpectNear(ray.direction, {0, -1, 0});
  EXPECT_LT(DistanceFromRay(ray, {1, 0, 2}), 1e-3f);
}

TEST_F(RenderFixture, NegativeNearPlaneStartsOrthographicRaysBehindTheCamera) {
  Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
  // The ray starts on the near plane. At -25 that plane is 25 units behind the camera, so looking
  // down from height 10 the ray starts at 35.
  cam.SetNearClipPlane(-25);
  const WorldRay ray = cam.ScreenPointToRay({500, 1000});
  ExpectNear(ray.origin, {0, 35, 0});
}

TEST_F(RenderFixture, PerspectiveCameraMapsEdgesOfTheFieldOfView) {
  // A square screen makes the horizontal and vertical field of view equal, so one angle serves
  // both edges.
  render->SetResolution(1000, 1000, true);
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
  // At 90 degrees the view reaches as far to each side as it is deep. At depth 1 the right edge is
  // x = 1, and at depth 2 the bottom edge is y = -2.
  cam.SetFieldOfView(90);
  ExpectNear(cam.WorldToScreenPoint({1, 0, 1}), {1000, 500, 1});
  ExpectNear(cam.WorldToScreenPoint({0, -2, 2}), {500, 0, 2});
  const WorldRay ray = cam.ScreenPointToRay({1000, 500});
  ExpectNear(ray.direction, Vector3{1, 0, 1}.Normalized());
}

// Screen point and ray agree with the live pose for both projections, in many poses.
TEST_F(RenderFixture, WorldToScreenAndScreenRayAgreeWithTheLivePose) {
  struct Case {
    bool ortho;
    Vector3 pos;
    Vector3 euler;
  };
  const Case cases[] = {
      {true, {3, 20, -4}, {60, 30, 0}},
      {true, {0, 5, 0}, {90, 45, 0}},
      {false, {-2, 8, -10}, {35, -20, 0}},
      {false, {5, 1, 5}, {10, 200, 15}},
  };
  const Vector3 points[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-3, 1, 4}};
  for (const Case& c : cases) {
    Camera& cam = MakeCamera(c.pos, c.euler, c.ortho);
    for (const Vector3& p : points) {
      const Vector3 s = cam.WorldToScreenPoint(p);
      // A point level with the camera or behind it has no proper place on the screen, so there is
      // no way back to compare.
      if (s.z <= 0) continue;
      // The depth in s.z is what lets a single point be recovered; the ray below gets only x and y
      // and must merely pass through it.
      ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f);
      EXPECT_LT(DistanceFromRay(cam.ScreenPointToRay({s.x, s.y}), p), 2e-3f);
    }
    cam.GetGameObject().SetActive(false);
  }
}

TEST_F(RenderFixture, RenderTextureCamerasUseTheTextureSize) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, true, false);
  // The texture has the same 1:2 shape as the screen, so the width, not the aspect, shows which
  // size is in use.
  cam.SetTargetTexture("StaffPreview", 256, 512);
  EXPECT_EQ(cam.PixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
  cam.ClearTargetTexture();
  EXPECT_EQ(cam.PixelWidth(), 1000);
}

TEST_F(RenderFixture, MainCameraIsTheFirstEnabledOneMarkedMain) {
  EXPECT_EQ(Camera::Main(sim.world()), nullptr);
  // Created first but not marked, so being first is not enough to become the main camera.
  Camera& preview = MakeCamera({}, {}, true, false);
  Camera& first = MakeCamera({}, {}, true, true);
  Camera& second = MakeCamera({}, {}, true, true);
  EXPECT_EQ(Camera::Main(sim.world()), &first);
  // Nothing is stored as the main camera: disabling one, or deactivating its object, hands the
  // role to the next that qualifies, or to none.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(sim.world()), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(sim.world()), nullptr);
  (void)preview;
}

TEST_F(RenderFixture, ResolutionChangesTheScreenAndScalesTheSafeArea) {
  DisplayDef phone;
  phone.width = 1080;
  phone.height = 2340;
  // Given in the display's own pixels, with 90 left free at the top and bottom: 90 + 2160 + 90 =
  // 2340.
  phone.safeArea = Rect{0, 90, 1080, 2160};
  render->SetDisplay(phone);
  int raised = 0;
  render->ResolutionChanged.Add([&](int w, int h) {
    ++raised;
    EXPECT_EQ(w, 780);
    EXPECT_EQ(h, 1690);
  });
  render->SetResolution(780, 1690, true);
  EXPECT_EQ(render->ScreenWidth(), 780);
  EXPECT_EQ(render->ScreenHeight(), 1690);
  EXPECT_EQ(raised, 1);
  // Both sides shrink by the same factor, 780 / 1080 = 1690 / 2340 = 0.722. The offset of 90
  // becomes 65 and the height of 2160 becomes 1560.
  EXPECT_NEAR(render->SafeArea().y, 65, 0.01);
  EXPECT_NEAR(render->SafeArea().height, 1560, 0.01);
  render->SetResolution(780, 1690, true);  // same size: nothing raised
  EXPECT_EQ(raised, 1);
  // A size of zero is refused with an error in the log, and the earlier resolution stays.
  render->SetResolution(0, 100, true);
  EXPECT_EQ(render->ScreenWidth(), 780);
  EXPECT_TRUE(sim.Logged(LogType::Error, "SetResolution refused"));
}

// The fixture sets no safe area in its display.
TEST_F(RenderFixture, EmptySafeAreaMeansTheWholeScreen) { EXPECT_EQ(render->SafeArea(), (Rect{0, 0, 1000, 2000})); }

TEST_F(RenderFixture, QualityFrameRateAndFrameTime) {
  EXPECT_EQ(render->QualityLevel(), 10);
  render->SetQualityLevel(5);
  EXPECT_EQ(render->QualityLevel(), 5);
  // A level out of range gives 10 and a warning; it does not leave the 5 that was set before.
  render->SetQualityLevel(12);
  EXPECT_EQ(render->QualityLevel(), 10);
  EXPECT_TRUE(sim.Logged(LogType::Warning, "Quality level 12 out of range"));

  render->SetTargetFrameRate(60);
  // The target rate also has to show in the world's time state, not only in the render system.
  EXPECT_EQ(sim->Time().targetFrameRate, 60);
  EXPECT_EQ(render->TargetFrameRate(), 60);
  render->SetVSyncCount(0);
  EXPECT_EQ(render->VSyncCount(), 0);

  sim.SetTimeScale(0);  // frame time is real time
  sim.Step(1.0 / 30.0);
  EXPECT_NEAR(render->FramesPerSecond(), 30, 0.01);
  // The source replaces the measured frame time for as long as it is set: 1 / 0.05 = 20. Passing
  // null goes back to the last measured frame, still 1/30 s.
  render->SetFrameTimeSource([] { return 0.05; });
  EXPECT_NEAR(render->FramesPerSecond(), 20, 0.01);
  render->SetFrameTimeSource(nullptr);
  EXPECT_NEAR(render->FrameSeconds(), 1.0 / 30.0, 1e-6);
}

// Hears about visibility as a component on the renderer's object, the second way besides the
// renderer's own events. The test below expects the same counts from both.
class CountVisibility : public Component, public VisibilityReceiver {
  ENGINE_COMPONENT(CountVisibility, "Tests.CountVisibility")
 public:
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
  int visible = 0;
  int invisible = 0;
};

TEST_F(RenderFixture, VisibilityIsRaisedOncePerChange) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, true);  // sees x in [-2.5, 2.5], z in [-5, 5]
  GameObject& go = sim->CreateGameObject("Passenger");
  auto& r = go.AddComponent<MeshRenderer>();
  auto& counter = go.AddComponent<CountVisibility>();
  int up = 0;
  int down = 0;
  r.BecameVisible.Add([&] { ++up; });
  r.BecameInvisible.Add([&] { ++down; });

  // Several frames without a change must still give only one event.
  sim.RunFrames(3);
  EXPECT_TRUE(r.IsVisible());
  EXPECT_EQ(up, 1);
  go.GetTransform().SetPosition({20, 0, 0});
  sim.RunFrames(3);
  EXPECT_FALSE(r.IsVisible());
  EXPECT_EQ(down, 1);
  // The default box reaches 0.5 to each side, so its edge at 2.4 is inside the limit of 2.5
  // although its centre is not.
  go.GetTransform().SetPosition({2.9f, 0, 0});  // the box's edge reaches into the view
  sim.Step();
  EXPECT_EQ(up, 2);
  // Disabling a renderer that is in view counts as becoming invisible and raises the event.
  r.SetEnabled(false);
  sim.Step();
  EXPECT_EQ(down, 2);
  EXPECT_EQ(counter.visible, 2);
  EXPECT_EQ(counter.invisible, 2);
}

TEST_F(RenderFixture, RotatedBoundsReachAsFarAsTheirTurnedExtents) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, true);  // sees x in [-2.5, 2.5]
  GameObject& go = sim->CreateGameObject("Belt");
  go.GetTransform().SetPosition({4, 0, 0});
  auto& r = go.AddComponent<MeshRenderer>();
  // Half sizes, with z the long one. At x = 4 the near side is at 3.5, outside the view.
  r.SetLocalBounds(RenderBounds{{0, 0, 0}, {0.5f, 0.5f, 2}});
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
  // After the turn the half size along x is 2, so the belt reaches in to 4 - 2 = 2. Bounds that
  // ignored the rotation would still end at 3.5.
  go.GetTransform().SetEulerAngles({0, 90, 0});  // the long side now lies along x
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
}

// A still renderer under a still camera keeps its last answer; every change that can alter the
// answer is seen: the camera's pose or lens, a parent's move, the local bounds, an override let go.
TEST_F(RenderFixture, AKeptVisibilityAnswerFollowsEveryChangeThatCanAlterIt) {
  Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0}, true);  // sees x in [-2.5, 2.5]
  GameObject& parent = sim->CreateGameObject("Stand");
  GameObject& go = sim->CreateGameObject("Sign");
  go.GetTransform().SetParent(&parent.GetTransform());
  go.GetTransform().SetLocalPosition({4, 0, 0});
  auto& r = go.AddComponent<MeshRenderer>();
  // Lets the answer settle as not visible before anything changes, so that each check below would
  // catch an old answer that was kept too long.
  sim.RunFrames(3);
  ASSERT_FALSE(r.IsVisible());

  cam.GetTransform().SetPosition({4, 10, 0});  // the camera moves over it
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
  // Half the height is now 0.1 and half the width 0.05. From x = 5 the camera sees only 4.95 to
  // 5.05, and the sign ends at 4.5.
  cam.SetOrthographicSize(0.1f);  // the lens narrows: the sign at the edge falls out
  cam.GetTransform().SetPosition({5, 10, 0});
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
  // The sign's local position stays 4 and only its world position becomes 5, so watching the local
  // pose alone would miss this.
  parent.GetTransform().SetPosition({1, 0, 0});  // the parent carries it under the camera
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
  // The object stays under the camera but its bounds move to x = 5 - 3 = 2, out of view.
  r.SetLocalBounds(RenderBounds{{-3, 0, 0}, {0.1f, 0.1f, 0.1f}});  // the drawn part lies aside
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
  r.SetVisibilityOverride(true);
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
  // Letting go of the override brings back the computed answer, which is still false as the bounds
  // have not moved.
  r.SetVisibilityOverride(std::nullopt);
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
}

// The separating-plane test agrees with testing the eight corners against each plane.
TEST_F(RenderFixture, FrustumTestMatchesTheCornerTest) {
  // The fixed seed gives the same 400 cases in every run, so the case number in a failure message
  // can be found again.
  Random rng(7);
  for (int i = 0; i < 400; ++i) {
    // Even cases are orthographic and odd ones perspective, so both kinds of side planes are
    // covered.
    const bool ortho = i % 2 == 0;
    Camera& cam = MakeCamera({rng.Range(-5.0f, 5.0f), rng.Range(0.0f, 10.0f), rng.Range(-5.0f, 5.0f)},
                             {rng.Range(0.0f, 90.0f), rng.Range(0.0f, 360.0f), 0}, ortho);
    cam.SetFieldOfView(rng.Range(30.0f, 90.0f));
    cam.SetOrthographicSize(rng.Range(2.0f, 8.0f));
    const RenderBounds b{{rng.Range(-10.0f, 10.0f), rng.Range(-2.0f, 2.0f), rng.Range(-10.0f, 10.0f)},
                         {rng.Range(0.1f, 3.0f), rng.Range(0.1f, 3.0f), rng.Range(0.1f, 3.0f)}};
    const CameraFrustum f = cam.Frustum();
    std::vector<Vector3> corners;
    // The three bits of k choose the side on each axis: k = 5 has bits 1 and 4 set and gives +x,
    // -y, +z. Each corner is then moved into the camera's space, where the planes are simple
    // limits.
    for (int k = 0; k < 8; ++k)
      corners.push_back(f.inverseRotation * (Vector3{b.center.x + ((k & 1) ? b.extents.x : -b.extents.x),
                                                     b.center.y + ((k & 2) ? b.extents.y : -b.extents.y),
                                                     b.center.z + ((k & 4) ? b.extents.z : -b.extents.z)} -
                                             f.position));
    // A box counts as outside only if all its corners are beyond one and the same plane. A box
    // near a corner of the view can miss it and still count as seen, and the fast test has to give
    // that same answer.
    auto all = [&](auto beyond) { return std::all_of(corners.begin(), corners.end(), beyond); };
    bool outside = all([&](Vector3 c) { return c.z < f.nearClip; }) || all([&](Vector3 c) { return c.z > f.farClip; });
    if (ortho) {
      // Orthographic sides stay at a fixed distance from the axis at every depth.
      outside = outside || all([&](Vector3 c) { return c.x > f.halfWidth; }) ||
                all([&](Vector3 c) { return c.x < -f.halfWidth; }) ||
                all([&](Vector3 c) { return c.y > f.halfHeight; }) ||
                all([&](Vector3 c) { return c.y < -f.halfHeight; });
    } else {
      // Perspective sides open with depth, so here halfWidth and halfHeight are the reach at depth
      // 1 and are multiplied by the corner's z.
      outside = outside || all([&](Vector3 c) { return c.x > c.z * f.halfWidth; }) ||
                all([&](Vector3 c) { return c.x < -c.z * f.halfWidth; }) ||
                all([&](Vector3 c) { return c.y > c.z * f.halfHeight; }) ||
                all([&](Vector3 c) { return c.y < -c.z * f.halfHeight; });
    }
    EXPECT_EQ(f.Sees(b), !outside) << "case " << i;
    cam.GetGameObject().SetActive(false);
  }
}

TEST_F(RenderFixture, NoEnabledCameraMeansNothingIsVisibleAndOverridesWin) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0}, false);
  GameObject& go = sim->CreateGameObject("Cloud");
  auto& r = go.AddComponent<MeshRenderer>();
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
  // With no camera left to see it, the renderer counts as not visible, even though nothing has
  // moved.
  cam.SetEnabled(false);
  sim.Step();
  EXPECT_FALSE(r.IsVisible());
  // The override has to win even while there is no camera at all.
  r.SetVisibilityOverride(true);
  sim.Step();
  EXPECT_TRUE(r.IsVisible());
}

TEST_F(RenderFixture, MaterialInstancesLeaveTheSharedMaterialAlone) {
  GameObject& a = sim->CreateGameObject("A");
  auto& ra = a.AddComponent<MeshRenderer>();
  ra.SetSharedMaterial(render->SharedMaterial("Belt"));
  // Written to the shared material itself, so the copy that is made further down starts with this
  // offset.
  ra.SharedMaterial()->SetTextureOffset("_BaseMap", {0, 0.25f});
  GameObject& b = sim->Instantiate(a);
  auto* rb = b.GetComponent<MeshRenderer>();
  ASSERT_NE(rb, nullptr);
  // Copying the object does not copy its material: both renderers point at the same one.
  EXPECT_EQ(rb->SharedMaterial(), render->SharedMaterial("Belt"));

  // The first call makes the renderer's own material from the shared one, and later calls return
  // that same one. The colour therefore changes here only and the shared material stays white.
  ra.GetMaterial().SetColor(Color{1, 0, 0, 1});
  EXPECT_EQ(ra.GetMaterial().Name(), "Belt (Instance)");
  EXPECT_EQ(ra.GetMaterial().GetTextureOffset("_BaseMap"), (Vector2{0, 0.25f}));
  EXPECT_EQ(render->SharedMaterial("Belt")->GetColor(), Color::White());
  // Asking the copy for its material gives it one of its own too.
  EXPECT_NE(&rb->GetMaterial(), &ra.GetMaterial());
}

TEST_F(RenderFixture, CopiesOfARendererKeepTheirSlotsApart) {
  // The content's names resolve into the render system's materials; a slot that one copy changes
  // or makes its own stays as it was for the original and the other copies.
  GameObject& a = sim->CreateGameObject("A");
  // Kept inactive so that its material names are not resolved. The copies start inactive as well
  // and resolve theirs when they are switched on.
  a.SetActive(false);
  auto& ra = a.AddComponent<MeshRenderer>();
  // Fills the names through the JSON fields, without a call to any setter.
  ASSERT_TRUE(FromJson(R"({"_materials":["Body","Belt"]})", ra));
  GameObject& b = sim->Instantiate(a);
  GameObject& c = sim->Instantiate(a);
  b.SetActive(true);
  c.SetActive(true);
  auto* rb = b.GetComponent<MeshRenderer>();
  auto* rc = c.GetComponent<MeshRenderer>();
  ASSERT_TRUE(rb != nullptr && rc != nullptr);
  const std::shared_ptr<Material> body = render->SharedMaterial("Body");
  const std::shared_ptr<Material> belt = render->SharedMaterial("Belt");
  EXPECT_EQ(rb->MaterialNames(), (std::vector<std::string>{"Body", "Belt"}));
  EXPECT_EQ(rb->SharedMaterials(), (MaterialList{body, belt}));
  EXPECT_EQ(rc->SharedMaterials(), (MaterialList{body, belt}));

  // Changes the first slot of this copy only; its second slot and both slots of the other copy
  // must stay.
  rb->SetSharedMaterial(render->SharedMaterial("Glass"));
  Material& own = rc->GetMaterial(1);
  own.SetColor(Color{1, 0, 0, 1});
  // Asking again returns the same material, so a reference kept from the first call still points
  // to the one in use.
  EXPECT_EQ(&rc->GetMaterial(1), &own);
  EXPECT_EQ(own.Name(), "Belt (Instance)");
  EXPECT_EQ(rb->SharedMaterials(), (MaterialList{render->SharedMaterial("Glass"), belt}));
  EXPECT_EQ(rc->SharedMaterials()[0], body);
  EXPECT_EQ(belt->GetColor(), Color::White());
  // The original was never active, so it has its two names but no materials yet, whatever its
  // copies did.
  EXPECT_EQ(ra.MaterialCount(), 0u);
  EXPECT_EQ(ra.MaterialNames().size(), 2u);

  // A copy of a renderer with its own slot starts out showing it and makes its own on request.
  GameObject& d = sim->Instantiate(c);
  auto* rd = d.GetComponent<MeshRenderer>();
  ASSERT_NE(rd, nullptr);
  // Just after copying, the slot still points at the material that belongs to the renderer it came
  // from.
  EXPECT_EQ(rd->SharedMaterials()[1].get(), &own);
  Material& second = rd->GetMaterial(1);
  EXPECT_NE(&second, &own);
  // The new material is made from the one the slot was showing, so it starts out red and not in
  // the shared material's white.
  EXPECT_EQ(second.GetColor(), (Color{1, 0, 0, 1}));
  // Making the second one must not take the first away from its owner.
  EXPECT_EQ(&rc->GetMaterial(1), &own);
  EXPECT_EQ(rd->SharedMaterials()[0], body);
}

}  // namespace
}  // namespace engine::test
