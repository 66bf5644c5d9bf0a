// Rect geometry against anchors, pivot and size; canvas placement and scaling; world canvases.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Checks rect geometry on the fixture's 1000 x 2000 screen. A test makes a canvas first, puts
// rects under it, changes anchors, sizes, resolution or scaling, then compares corners, sizes and
// centres with values worked out by hand. Those values depend on the fixture's screen size, so a
// change there breaks them. ExpectNear compares both components within eps and lets the test go on
// after a mismatch, so one run can show several wrong values.
void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

using GeometryTest = UiFixture;

TEST_F(GeometryTest, CornersFollowAnchorsPivotSizeAndAnchoredPosition) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vector2 bottomLeft, topRight;  // screen pixels
  };
  // In the stretched row the size delta is added to the canvas size: 1000 - 100 = 900 wide and
  // 2000 - 50 = 1950 high, which centred gives 50..950 by 25..1975. In the banner row the pivot is
  // the top edge, at 2000 - 60 = 1940, so 150 of height puts the bottom at 1790.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {400, 950}, {600, 1050}},
      {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20}, {210, 120}},
      {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {890, 1890}, {990, 1990}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {0, 0}, {50, 25}, {950, 1975}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, -60}, {0, 1790}, {1000, 1940}},  // a top banner
  };
  for (const Case& c : cases) {
    GameObject& go = sim->CreateGameObject("Element", &canvas.GetTransform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);
    // Corner 0 is the bottom left and corner 2 the top right; the opposite pair fixes an unrotated
    // rect.
    const auto corners = rt.GetWorldCorners();
    ExpectNear(XY(corners[0]), c.bottomLeft);
    ExpectNear(XY(corners[2]), c.topRight);
    // Reading back must undo the anchor and pivot arithmetic and return exactly the offset that
    // was set.
    ExpectNear(rt.AnchoredPosition(), c.anchored);
  }
}

TEST_F(GeometryTest, AnchoredPositionReadsTheTransformThatTweensMove) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  RectTransform& rt = MakeRect("Coin", canvas, {0, 225}, {50, 50});
  // With the default centre anchors and pivot, the local position and the anchored position are
  // the same pair of numbers.
  rt.GetTransform().SetLocalPosition({30, 165, 0});  // moved like a local-move tween would
  ExpectNear(rt.AnchoredPosition(), {30, 165});
  // The offset (30, 165) now counts from the bottom left corner, so the centre goes from pixel
  // (530, 1165) to (30, 165).
  rt.SetAnchors({0, 0}, {0, 0});  // keeps the anchored position: the element moves
  ExpectNear(rt.AnchoredPosition(), {30, 165});
  ExpectNear(*RectTransformUtility::ScreenCenter(rt), {30, 165});
}

TEST_F(GeometryTest, StretchedChildrenFollowTheirParentsSize) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  RectTransform& panel = MakeRect("Panel", canvas, {}, {600, 400});
  RectTransform& fill = MakeRect("Fill", panel, {}, {});
  fill.SetAnchors({0, 0}, {1, 1});
  // With anchors on the parent's corners the size is the parent's plus this delta: 600 - 20 = 580
  // and 400 - 20 = 380.
  fill.SetSizeDelta({-20, -20});
  ExpectNear(fill.Size(), {580, 380});
  // Only the panel is touched; the fill must follow without a call of its own: 300 - 20 = 280.
  panel.SetSizeDelta({300, 400});
  ExpectNear(fill.Size(), {280, 380});
  // This call takes the final size, not a delta, so the width becomes 100 inside a 300 wide panel
  // while the height is left alone.
  fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  ExpectNear(fill.Size(), {100, 380});
}

TEST_F(GeometryTest, ScreenCanvasCoversTheScreenAndFollowsResolution) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  RectTransform& corner = MakeRect("Corner", canvas, {}, {100, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  // Measured from the top right corner: 1000 - 50 = 950 and 2000 - 50 = 1950.
  corner.SetAnchoredPosition({-50, -50});
  ExpectNear(*RectTransformUtility::ScreenCenter(corner), {950, 1950});
  // The canvas has to take up the new size with no Sync and no frame run in between.
  render->SetResolution(500, 1000, true);
  ExpectNear(canvas.GetGameObject().GetComponent<RectTransform>()->Size(), {500, 1000});
  // Canvas moved to the new centre; the child keeps its local position (no layout pass).
  ExpectNear(XY(canvas.GetTransform().Position()), {250, 500});
}

TEST_F(GeometryTest, CanvasScalerMatchesTheReferenceResolution) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  CanvasScaler& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
  scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1125, 2436});
  // Match 0 scales by width alone: the factor is 1000 / 1125 = 0.889, which makes the canvas 1125
  // units wide and 2000 / 0.889 = 2250 high.
  scaler.SetMatchWidthOrHeight(0);
  canvas.Sync();
  const float factor = 1000.0f / 1125.0f;
  EXPECT_NEAR(canvas.ScaleFactor(), factor, 1e-5);
  ExpectNear(canvas.GetGameObject().GetComponent<RectTransform>()->Size(), {1125, 2250}, 0.05f);
  RectTransform& button = MakeRect("Button", canvas, {100, 0}, {100, 100});
  const auto corners = button.GetWorldCorners();
  // World corners are in pixels, so 100 canvas units span about 88.9.
  EXPECT_NEAR(corners[2].x - corners[0].x, 100 * factor, 1e-3);
  // The offset of 100 is in canvas units too and is scaled before it is added to the screen centre
  // at x 500.
  ExpectNear(*RectTransformUtility::ScreenCenter(button), {500 + 100 * factor, 1000});
  // Match 1 scales by height alone, 2000 / 2436 = 0.821, and is expected to show without another
  // Sync.
  scaler.SetMatchWidthOrHeight(1);
  EXPECT_NEAR(canvas.ScaleFactor(), 2000.0f / 2436.0f, 1e-5);
}

TEST_F(GeometryTest, WorldCanvasElementsAreSeenThroughTheCamera) {
  GameObject& camGo = sim->CreateGameObject("Camera");
  camGo.GetTransform().SetPosition({0, 0, -10});
  Camera& cam = camGo.AddComponent<Camera>();
  // The canvas and the utility calls below are given no camera, so the main one is what they have
  // to go by.
  cam.SetMainCamera(true);
  Canvas& canvas = MakeCanvas("Indicator", 0);
  canvas.SetRenderMode(RenderMode::WorldSpace);
  canvas.GetTransform().SetPosition({1, 2, 5});
  canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform& label = MakeRect("Label", canvas, {0, 0}, {100, 50});  // 1 x 0.5 world units

  // The expected point comes from the camera's own projection, so the test needs no numbers that
  // depend on the camera's settings.
  const Vector3 s = cam.WorldToScreenPoint({1, 2, 5});
  ExpectNear(*RectTransformUtility::ScreenCenter(label), {s.x, s.y});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(label, {s.x, s.y}));
  // The label spans x 0.5..1.5 and y 1.75..2.25 around (1, 2), so x 1.6 is just outside and the
  // later (1.45, 2.2) just inside.
  const Vector3 outside = cam.WorldToScreenPoint({1.6f, 2, 5});
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(label, {outside.x, outside.y}));
  const Vector3 edge = cam.WorldToScreenPoint({1.45f, 2.2f, 5});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(label, {edge.x, edge.y}));

  canvas.GetTransform().SetPosition({1, 2, -20});  // behind the camera
  // A point behind the camera must give an empty result, not a projected pixel.
  EXPECT_FALSE(RectTransformUtility::ScreenCenter(label).has_value());
}

}  // namespace
}  // namespace engine::test
