// Where the game's display sits in windows of other sizes, and window pixels back to the display.
#include <gtest/gtest.h>

#include "engine/window/DisplayFit.h"

namespace engine {
namespace {

struct FitCase {
  int displayW, displayH, windowW, windowH;
  WindowViewport expected;
};

TEST(WindowGeometryTest, TheDisplayFitsWholeAndCentredKeepingItsAspect) {
  const FitCase cases[] = {
      {1080, 2340, 540, 1170, {0, 0, 540, 1170}},      // the same aspect: no bars
      {1080, 2340, 540, 960, {48, 0, 443, 960}},       // narrower: bars left and right
      {1080, 2340, 1280, 720, {474, 0, 332, 720}},     // landscape window
      {1080, 2340, 1080, 4000, {0, 830, 1080, 2340}},  // taller: bars above and below
      {0, 2340, 540, 960, {}},                         // no display
      {1080, 2340, 0, 960, {}},                        // no window
  };
  for (const FitCase& c : cases) {
    const WindowViewport v = FitDisplay(c.displayW, c.displayH, c.windowW, c.windowH);
    EXPECT_EQ(v.x, c.expected.x) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(v.y, c.expected.y) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(v.width, c.expected.width) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(v.height, c.expected.height) << c.windowW << "x" << c.windowH;
  }
}

TEST(WindowGeometryTest, WindowPixelsMapToDisplayPixelsFromTheBottomLeftAndBack) {
  const WindowViewport v = FitDisplay(1080, 2340, 540, 960);
  struct PointCase {
    float wx, wy, dx, dy;
  };
  const float right = static_cast<float>(v.x + v.width);
  const PointCase cases[] = {
      {static_cast<float>(v.x), 960, 0, 0},                                         // the display's bottom-left corner
      {right, 0, 1080, 2340},                                                       // its top-right corner
      {static_cast<float>(v.x) + static_cast<float>(v.width) / 2, 480, 540, 1170},  // the centre
      {0, 480, 0, 1170},       // on the left bar: clamped to the edge
      {540, 480, 1080, 1170},  // on the right bar
  };
  for (const PointCase& c : cases) {
    const Vector2 d = WindowToDisplay(v, 1080, 2340, c.wx, c.wy);
    EXPECT_NEAR(d.x, c.dx, 3.0f) << c.wx << "," << c.wy;
    EXPECT_NEAR(d.y, c.dy, 3.0f) << c.wx << "," << c.wy;
  }
  for (const Vector2 p : {Vector2{100, 200}, Vector2{1000, 2000}, Vector2{540, 1}}) {
    const Vector2 w = DisplayToWindow(v, 1080, 2340, p.x, p.y);
    const Vector2 back = WindowToDisplay(v, 1080, 2340, w.x, w.y);
    EXPECT_NEAR(back.x, p.x, 0.01f);
    EXPECT_NEAR(back.y, p.y, 0.01f);
  }
}

}  // namespace
}  // namespace engine
