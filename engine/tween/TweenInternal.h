// Internal to engine/tween: the slot layout of tweens and the entry used by the transform tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

/// Slots live in chunks of this many (a chunk never moves: pointers to slots stay valid).
inline constexpr std::uint32_t kTweenChunkBits = 8;
inline constexpr std::uint32_t kTweenChunkSize = 1u << kTweenChunkBits;
/// Times within this of a boundary count as having reached it (sums of float frame times drift).
inline constexpr double kEps = 1e-5;

enum class TweenKind : std::uint8_t {
  Callback,     ///< delayed call: no value
  Generic,      ///< getter / setter
  Position,     ///< world or local position, per axis
  Scale,        ///< local scale, per axis
  RotateQuat,   ///< shortest path to an end rotation (also look-at)
  RotateEuler,  ///< Euler angles as numbers
  RotateAdd,    ///< Euler degrees added about the world or local axes
  Punch,        ///< oscillation returning to the start
  Shake,        ///< random offsets returning to the start
  Path,         ///< through way-points
  Jump,         ///< arcs to an end point
  Sequence,
};

/// Which transform value punch and shake tweens act on.
enum class TweenChannel : std::uint8_t { Position, Rotation, Scale };

enum TweenFlag : std::uint32_t {
  kInUse = 1u << 0,
  kPlaying = 1u << 1,
  kStarted = 1u << 2,
  kComplete = 1u << 3,
  kKilled = 1u << 4,
  kNested = 1u << 5,
  kAutoKill = 1u << 6,
  kRelative = 1u << 7,
  kSpeedBased = 1u << 8,
  kSnapping = 1u << 9,
  kIsSequence = 1u << 10,
  kCustomStart = 1u << 11,
  kHasLife = 1u << 12,
  kBusy = 1u << 13,
  kCompleteRequested = 1u << 14,
  kLookAt = 1u << 15,
  kLocal = 1u << 16,
  kKillAfterComplete = 1u << 17,
  kFresh = 1u << 18,  ///< not passed yet since made, restarted or re-clocked: time from lastClock
  kInFrameList = 1u << 19,
  kInFixedList = 1u << 20,
  kWorldAxes = 1u << 21,    ///< axis-add rotation about the world axes
  kSlowPath = 1u << 22,     ///< has per-update callbacks or is a path: never takes the quick step
  kFixedClock = 1u << 23,   ///< advanced in physics steps
  kPlainVector = 1u << 24,  ///< move or scale, neither snapped nor incremental (MarkPlainVector)
};

/// Callbacks that a pass must look for on every update.
enum TweenCallbackBit : std::uint8_t { kCbUpdate = 1, kCbStepComplete = 2 };

/// Fields read in every pass: exactly two cache lines, timing and pointers in the first.
struct alignas(64) TweenHot {
  // line 1
  std::uint32_t generation = 1;
  std::uint32_t flags = 0;
  TweenKind kind = TweenKind::Callback;
  TweenClock clock = TweenClock::Scaled;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::uint8_t axisMask = 7;
  std::uint8_t size = 0;
  std::uint8_t callbacks = 0;  ///< TweenCallbackBit
  TweenChannel channel = TweenChannel::Position;
  float duration = 0;
  std::int32_t loops = 1;  ///< -1 endless
  std::int32_t completedLoops = 0;
  float invDuration = 0;  ///< 1 / duration, set when the tween starts
  double cyclePos = 0;    ///< time into the current cycle, kept by every update after the start
  double elapsed = 0;     ///< time advanced since creation, delay included
  const ObjectLife* life = nullptr;
  Transform* transform = nullptr;
  // line 2
  float start[4] = {};
  /// End value; the end rotation of shortest-path rotations; the added Euler angles of axis-add
  /// rotations; the amplitude of punches and shakes.
  float finish[4] = {};
  float param[3] = {};      ///< punch: vibrato, elasticity; shake: points, randomness, fade; jump: power, jumps
  std::uint32_t epoch = 0;  ///< bumped by restart and rewind: stops an update running at that moment
  float delay = 0;
  float overshoot = 0;
  float period = 0;
  std::uint32_t index = 0;  ///< this slot's number
};
static_assert(sizeof(TweenHot) == 128);

struct TweenHot;
struct SeqItem {
  TweenRef ref;  ///< none for a callback
  std::uint32_t slot = 0;
  TweenHot* hot = nullptr;
  double start = 0;
  double span = 0;
  std::function<void()> callback;
};

/// Fields used at creation, start and in callbacks.
struct TweenCold {
  HandleBase owner;  ///< keeps the target's liveness record
  const void* target = nullptr;
  std::uint64_t id = 0;
  std::uint64_t serial = 0;
  double lastClock = 0;  ///< clock reading when made, restarted or re-clocked (until its next pass)
  double seqTime = -1;   ///< sequences: timeline time reached (-1: not yet played)
  std::int32_t loopsSet = 1;
  AxisConstraint constraint = AxisConstraint::None;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::function<void(int)> onWaypoint;
  std::function<void(float*)> getter;
  std::function<void(const float*)> setter;
  float end[4] = {};
  float customStart[4] = {};
  std::uint8_t customStartSize = 0;  ///< 3: a vector (Euler angles for rotations); 4: a quaternion or colour
  bool endIsEuler = false;           ///< shortest-path rotation given as Euler angles
  RotateMode rotateMode = RotateMode::Fast;
  PathType pathType = PathType::Linear;
  int pathResolution = 10;
  std::vector<Vector3> waypoints;   ///< as given
  std::vector<Vector3> samples;     ///< polyline walked, start first
  std::vector<float> lengths;       ///< cumulative length at each sample
  std::vector<int> sampleWaypoint;  ///< index of the way-point a sample ends on, or -1
  int lastWaypoint = -1;
  int lastSample = 0;
  std::vector<SeqItem> items;
  double lastPlacedStart = 0;
};

/// Sets kPlainVector from the kind and the options; call after any of them changes.
inline void MarkPlainVector(TweenHot& h) {
  const bool plain = (h.kind == TweenKind::Position || h.kind == TweenKind::Scale) && !(h.flags & kSnapping) &&
                     h.loopType != LoopType::Incremental;
  h.flags = plain ? (h.flags | kPlainVector) : (h.flags & ~kPlainVector);
}

/// What a transform tween asks for.
struct TransformTweenRequest {
  TweenKind kind = TweenKind::Position;
  bool local = false;
  std::uint8_t axisMask = 7;
  TweenChannel channel = TweenChannel::Position;
  RotateMode rotateMode = RotateMode::Fast;
  AxisConstraint constraint = AxisConstraint::None;
  bool lookAt = false;
  bool endIsEuler = false;
  float end[4] = {};
  float param[3] = {};
  float duration = 0;
  PathType pathType = PathType::Linear;
  int pathResolution = 10;
  std::vector<Vector3> waypoints;
};

struct TweenAccess {
  static Tween MakeTransform(Transform& transform, TransformTweenRequest request);
  static void SetCustomStart(TweenSystem* system, TweenRef ref, const float* v, std::uint8_t size);
};

}  // namespace engine::detail
