// The small option sets of tweens: clocks, loop kinds, rotation modes, path kinds.
#pragma once

#include <cstdint>

namespace engine {

/// Which clock advances a tween. Scaled stands still at time scale 0; Real runs on; Fixed advances
/// by the physics step length in each physics step (none at time scale 0).
enum class TweenClock : std::uint8_t { Scaled, Real, Fixed };

/// How a looping tween starts its next cycle: jump back (Restart), play backwards every other cycle
/// (Yoyo), or go on from where the cycle ended, adding the change again (Incremental).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

/// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
  Fast,           ///< shortest path to the end rotation
  FastBeyond360,  ///< Euler angles interpolated as numbers: -360 about z is one full turn
  WorldAxisAdd,   ///< the value (Euler degrees) is added about the world axes
  LocalAxisAdd,   ///< the value (Euler degrees) is added about the object's own axes
};

/// Shape of a path through way-points.
enum class PathType : std::uint8_t { Linear, CatmullRom };

/// Axis a look-at tween is limited to turn about (None: turn freely).
enum class AxisConstraint : std::uint8_t { None, X, Y, Z };

}  // namespace engine
