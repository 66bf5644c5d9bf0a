/*
 * Steps a test's world frame by frame, with its definition adjusted first so that runs are silent
 * and repeat exactly. The run helpers all come down to World::Step and differ in what ends them: a
 * frame count, real time, a condition or scaled game time.
 */
#include "tests/support/SimWorld.h"

#include <cmath>

#include "engine/core/StaticReset.h"

namespace engine::test {
namespace {
WorldDef Prepare(WorldDef def) {
  def.echoLog = false;
  def.recordCalls = true;                       // tests read the stand-ins' calls
  if (def.guidSeed == 0) def.guidSeed = 67890;  // tests repeat exactly
  if (!def.wallClock) def.wallClock = std::make_unique<SimulatedWallClock>();
  return def;
}
}  // namespace

SimWorld::StaticsReset::StaticsReset() { ResetAllStatics(); }
SimWorld::StaticsReset::~StaticsReset() { ResetAllStatics(); }

SimWorld::SimWorld(WorldDef def) : world_(Prepare(std::move(def))) { world_.GetLog().SetCapture(true); }

void SimWorld::RunFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) world_.Step(dt);
}

void SimWorld::RunFor(double seconds, double fps) {
  // Rounded to whole frames, so 0.99 s at 60 fps (59.4) runs 59.
  const auto frames = static_cast<long>(std::llround(seconds * fps));
  for (long i = 0; i < frames; ++i) world_.Step(1.0 / fps);
}

bool SimWorld::RunUntil(const std::function<bool()>& pred, double timeoutSeconds, double fps) {
  const double end = world_.Time().unscaledTime + timeoutSeconds;
  // Asked before the first step: a condition that already holds runs no frame, even with a timeout
  // of 0.
  while (!pred()) {
    if (world_.Time().unscaledTime >= end) return false;
    world_.Step(1.0 / fps);
  }
  return true;
}

void SimWorld::RunForScaled(double seconds, double fps) {
  // The small slack keeps a rounding error in the summed time from costing an extra frame.
  const double end = world_.Time().time + seconds - 1e-9;
  while (world_.Time().time < end) world_.Step(1.0 / fps);
}

// Prepare keeps a clock the caller supplied, so the cast requires that one to be a
// SimulatedWallClock too.
SimulatedWallClock& SimWorld::Clock() { return static_cast<SimulatedWallClock&>(world_.Clock()); }

}  // namespace engine::test
