#include "engine/core/MainLoop.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/World.h"

namespace engine {

LoopResult RunSimulated(World& world, double seconds, double fps, const std::function<bool()>& stop) {
  LoopResult result;
  if (!(fps > 0)) fps = 60.0;
  const double dt = 1.0 / fps;
  const auto frames = seconds > 0 ? static_cast<std::uint64_t>(std::llround(seconds * fps)) : 0;
  while (result.frames < frames && !world.HasQuit()) {
    if (world.QuitRequested()) {
      result.quitRequested = true;
      break;
    }
    if (stop && stop()) {
      result.stopped = true;
      break;
    }
    world.Step(dt);
    ++result.frames;
    result.seconds += dt;
  }
  if (world.QuitRequested()) result.quitRequested = true;
  return result;
}

LoopResult RunLive(World& world, double seconds, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  // The game may change the target frame rate while it runs, so it is read each frame.
  auto frameLength = [&world] {
    const int target = world.Time().targetFrameRate > 0 ? world.Time().targetFrameRate : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
  };
  LoopResult result;
  auto last = Clock::now();
  auto next = last + frameLength();
  double dt = std::chrono::duration<double>(frameLength()).count();  // the first frame has no predecessor
  while (!world.HasQuit()) {
    if (world.QuitRequested()) {
      result.quitRequested = true;
      break;
    }
    if (stop && stop()) {
      result.stopped = true;
      break;
    }
    if (seconds > 0 && result.seconds >= seconds) break;
    world.Step(dt);
    ++result.frames;
    result.seconds += dt;
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // After an overrun the pace restarts from now instead of rushing to catch up.
    const auto length = frameLength();
    next = now > next + length ? now + length : next + length;
  }
  if (world.QuitRequested()) result.quitRequested = true;
  return result;
}

}  // namespace engine
