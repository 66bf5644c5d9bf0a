// The first airport and its HUD drawn offscreen at a fixed simulated time, against the committed
// picture (scripts/golden draws it again after a wanted change of the look).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/airport/WindowRun.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/window/GameWindow.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

// Twenty simulated seconds at 60 frames each, so frame 1200. It lies well before the 60 seconds
// set in o.seconds, so the stop hook picks the last frame.
constexpr std::uint64_t kGoldenFrame = 20 * 60;

TEST(GoldenFrameTest, TheFirstAirportAndItsHudAfterTwentySimulatedSecondsLookAsCommitted) {
  engine::ResetAllStatics();
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 60;
  o.seed = 1;
  o.noAutoplay = true;
  engine::GameWindow window(engine::WindowDef{});
  std::string why;
  ASSERT_TRUE(window.Open(why)) << why;
  EXPECT_EQ(window.VideoDriver(), "offscreen");
  std::ostringstream out, err;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  // Frame 1199 turns keeping on and frame 1200 ends the run, so one frame is drawn in between with
  // keeping on and LastFrame has a picture to give.
  hooks.stop = [&window] {
    const std::uint64_t frame = engine::World::Current()->Time().frameCount;
    if (frame + 1 == kGoldenFrame) window.KeepFrames(true);
    return frame >= kGoldenFrame;
  };
  ASSERT_EQ(RunAppInWindow(o, window, hooks), 0) << err.str();
  engine::ResetAllStatics();
  const engine::RgbaImage& frame = window.LastFrame();
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);

  const std::string golden = std::string(AIRPORT_GOLDEN_DIR) + "/first-airport-540x960.png";
  // Set to any value, even an empty one, the variable replaces the committed picture and skips the
  // comparison.
  if (std::getenv("AIRPORT_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(engine::WritePng(golden, frame));
    GTEST_SKIP() << "wrote " << golden;
  }
  const std::optional<engine::RgbaImage> expected = engine::ReadPng(golden);
  ASSERT_TRUE(expected.has_value()) << "no picture at " << golden << " (scripts/golden draws it)";
  // A channel may be off by up to 2 before its pixel counts as different.
  const std::size_t differ = engine::CountDifferentPixels(frame, *expected, 2);
  // Four bytes make a pixel, and one pixel in a thousand may differ: 540 x 960 is 518400 pixels,
  // so 518 pass and 519 fail.
  const std::size_t allowed = frame.pixels.size() / 4 / 1000;
  if (differ > allowed) {
    // Kept beside the test for a look.
    EXPECT_TRUE(engine::WritePng("first-airport-540x960-drawn.png", frame));
  }
  EXPECT_LE(differ, allowed) << differ << " pixels differ from " << golden
                             << " (the picture drawn is first-airport-540x960-drawn.png in the test's folder)";
}

}  // namespace
}  // namespace airport_app
