// A minute of the scripted player on seed 1, headless and in a window (offscreen, simulated
// clock): both end in the same world, so drawing and pumping between frames change no rule, no
// frame order and no random draw.
#include <gtest/gtest.h>

#include <sstream>

#include "app/airport/WindowRun.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/window/GameWindow.h"
#include "tests/support/TempFolder.h"

namespace airport_app {
namespace {

constexpr std::uint64_t kMinuteFrames = 60 * 60;

std::uint64_t PlayOneMinute(engine::GameWindow* window) {
  engine::ResetAllStatics();
  engine::test::TempFolder dir;
  AppOptions o;
  o.contentDir = AIRPORT_CONTENT_DIR;
  o.dataDir = (dir.Path() / "data").string();
  o.seconds = 61;
  o.seed = 1;
  o.autoplay = true;
  std::ostringstream out, err;
  std::uint64_t digest = 0;
  RunHooks hooks;
  hooks.out = &out;
  hooks.err = &err;
  hooks.stop = [&digest] {
    engine::World* world = engine::World::Current();
    if (world == nullptr || world->Time().frameCount < kMinuteFrames) return false;
    digest = world->Digest();
    return true;
  };
  const int status = window != nullptr ? RunAppInWindow(o, *window, hooks) : RunApp(o, hooks);
  EXPECT_EQ(status, 0) << err.str();
  engine::ResetAllStatics();
  return digest;
}

TEST(WindowDigestTest, AMinuteInAWindowEndsInTheWorldTheHeadlessMinuteEndsIn) {
  const std::uint64_t headless = PlayOneMinute(nullptr);
  // A small window: the display is drawn fitted, whatever the size, and the digest is the same.
  engine::WindowDef def;
  def.width = 180;
  def.height = 320;
  engine::GameWindow window(def);
  std::string why;
  ASSERT_TRUE(window.Open(why)) << why;
  const std::uint64_t windowed = PlayOneMinute(&window);
  EXPECT_NE(headless, 0u);
  EXPECT_EQ(windowed, headless);
  EXPECT_GE(window.FrameCount(), static_cast<long long>(kMinuteFrames));
}

}  // namespace
}  // namespace airport_app
