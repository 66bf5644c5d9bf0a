// Headless main loops: the simulated clock as fast as the CPU allows, or the wall clock paced to the frame rate.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class World;

struct LoopResult {
  std::uint64_t frames = 0;
  double seconds = 0;          ///< real time the loop stepped
  bool quitRequested = false;  ///< the game asked to quit (World::RequestQuit)
  bool stopped = false;        ///< `stop` said so (e.g. a signal)
};

/// Steps frames of exactly 1/fps real seconds until `seconds` of the loop's real time have
/// passed (time scale does not stretch it), the game asked to quit, or `stop()` holds (tested
/// between frames). Never waits. Does not quit the world: the caller calls World::Quit.
LoopResult RunSimulated(World& world, double seconds, double fps = 60.0, const std::function<bool()>& stop = {});

/// Steps frames of the monotonic clock's measured duration, sleeping between frames to keep the
/// world's target frame rate (60 when unset), until `seconds` (0 or less: no limit) have passed,
/// the game asked to quit, or `stop()` holds. The only place that sleeps.
LoopResult RunLive(World& world, double seconds, const std::function<bool()>& stop = {});

}  // namespace engine
