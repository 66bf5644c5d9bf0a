// Tween pools, the per-clock passes, the timeline of one tween and the control calls.
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenApply.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenMath.h"

namespace engine {

using detail::SeqItem;
using detail::TweenChannel;
using detail::TweenCold;
using detail::TweenHot;
using detail::TweenKind;
using namespace detail;  // NOLINT: the flag names

namespace {

// Slots live in chunks of this many. A full pool gains another chunk, and existing TweenHot
// objects do not move. The lists hold raw TweenHot pointers, and methods keep references to a slot
// while callbacks create more tweens, so both depend on this.
constexpr std::uint32_t kChunkSize = detail::kTweenChunkSize;
constexpr std::size_t kPrefetchAhead = 20;

}  // namespace

// ---- construction and pools ----------------------------------------------------------------

TweenSystem::TweenSystem(World& world, TweenSystemDef def) : world_(world), def_(def) {
  SetCapacity(def_.tweenCapacity, def_.sequenceCapacity);
}

TweenSystem::~TweenSystem() = default;

// Looks the system up in the world first and adds one on first use, so callers need not register
// it beforehand.
TweenSystem& TweenSystem::Of(World& world) {
  if (auto* s = world.GetSystem<TweenSystem>()) return *s;
  return world.AddSystem<TweenSystem>(world);
}

// Slots only grow here: a smaller request lowers the two limits but leaves the chunks in place.
// Tweens and sequences share one pool, so the slots wanted are the sum of both limits, rounded up
// to whole chunks.
void TweenSystem::SetCapacity(int tweens, int sequences) {
  tweenCapacity_ = std::max(1, tweens);
  sequenceCapacity_ = std::max(1, sequences);
  const auto wanted = static_cast<std::uint32_t>(tweenCapacity_ + sequenceCapacity_);
  while (slotCount_ < wanted) {
    hotChunks_.push_back(std::make_unique<TweenHot[]>(kChunkSize));
    coldChunks_.push_back(std::make_unique<TweenCold[]>(kChunkSize));
    // The slot stores its own index because the lists hold only TweenHot pointers, and the cold
    // half of a slot is reached by index.
    for (std::uint32_t k = 0; k < kChunkSize; ++k) hotChunks_.back()[k].index = slotCount_ + k;
    slotCount_ += kChunkSize;
  }
  // Lowest slots are handed out first.
  free_.clear();
  // Rebuilt from scratch, leaving out slots in use. Indices are pushed from high to low, and
  // Allocate pops from the back.
  free_.reserve(slotCount_);
  for (std::uint32_t i = slotCount_; i-- > 0;)
    if (!(H(i).flags & kInUse)) free_.push_back(i);
  frameList_.reserve(slotCount_);
  fixedList_.reserve(slotCount_);
}

// Takes a slot, gives it the default flags and puts it in a list at once. The tween is playing
// from the start, but the maker still has to fill in its kind, values and target before the next
// pass reaches it.
std::uint32_t TweenSystem::Allocate(bool sequence) {
  int& live = sequence ? liveSequences_ : liveTweens_;
  int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
  if (live >= capacity) {
    // Growth is a quarter of the old limit and at least one: 200 becomes 250, while 3 becomes 4
    // because 3 / 4 is 0 in integers. The limit is only a soft one, so a full pool logs a warning
    // and the tween is still made.
    const int grown = capacity + std::max(1, capacity / 4);
    world_.GetLog().Warning(std::string("Tween capacity of ") + std::to_string(capacity) +
                            (sequence ? " sequences" : " tweens") + " reached: growing to " + std::to_string(grown) +
                            ". Set a higher capacity at start-up.");
    capacity = grown;
  }
  if (free_.empty()) {
    hotChunks_.push_back(std::make_unique<TweenHot[]>(kChunkSize));
    coldChunks_.push_back(std::make_unique<TweenCold[]>(kChunkSize));
    for (std::uint32_t k = 0; k < kChunkSize; ++k) hotChunks_.back()[k].index = slotCount_ + k;
    // Pushed in descending order, as in SetCapacity, so the new chunk is also used from its lowest
    // slot up.
    for (std::uint32_t k = kChunkSize; k-- > 0;) free_.push_back(slotCount_ + k);
    slotCount_ += kChunkSize;
  }
  const std::uint32_t i = free_.back();
  free_.pop_back();
  TweenHot& h = H(i);
  h.flags = kInUse | kPlaying | (def_.defaultAutoKill ? kAutoKill : 0u);
  h.ease = sequence ? Ease::Linear : def_.defaultEase;
  // A fresh number for each allocation, even when the slot is reused. ApplyRare hands it to
  // ShakeOffset, so two shakes with equal settings still pass different values.
  C(i).serial = ++serial_;
  ++live;
  Clock(i, h.clock);  // also joins the list of its clock
  return i;
}

// Clears a slot and returns it to the free list, together with the slots of the tweens nested in a
// sequence. CompactList calls this once a killed tween stands in neither list; freeing earlier
// would let the slot be reused while a list still points to it.
void TweenSystem::Release(std::uint32_t i) {
  TweenHot& h = H(i);
  TweenCold& c = C(i);
  for (const SeqItem& item : c.items)
    if (item.ref.generation != 0) Release(item.slot);
  // The generation survives the reset. KillSlot has already raised it, so a TweenRef to the old
  // tween cannot match the slot's next one.
  const std::uint32_t generation = h.generation;
  h = TweenHot{};
  h.generation = generation;
  h.index = i;
  c.owner.Reset(nullptr);
  c.target = nullptr;
  c.id = 0;
  c.seqTime = -1;
  c.loopsSet = 1;
  c.constraint = AxisConstraint::None;
  c.onStart = nullptr;
  c.onUpdate = nullptr;
  c.onStepComplete = nullptr;
  c.onComplete = nullptr;
  c.onKill = nullptr;
  c.onWaypoint = nullptr;
  c.getter = nullptr;
  c.setter = nullptr;
  // A slot's next tween is most often a plain one: a path's samples or a sequence's items would
  // otherwise stay with the slot, and over the hours every slot would hold the most it ever had.
  c.waypoints = {};
  c.samples = {};
  c.lengths = {};
  c.sampleWaypoint = {};
  c.items = {};
  c.customStartSize = 0;
  c.endIsEuler = false;
  c.lastWaypoint = -1;
  c.lastSample = 0;
  c.lastPlacedStart = 0;
  free_.push_back(i);
}

// Turns a handle into a slot index, or -1 when the tween is gone. Killed tweens count as gone
// although their slot is still occupied until the next compaction. The signed 64-bit result leaves
// room for -1 beside the full range of 32-bit indices.
std::int64_t TweenSystem::Find(TweenRef ref) const {
  if (ref.index >= slotCount_ || ref.generation == 0) return -1;
  const TweenHot& h = H(ref.index);
  if (h.generation != ref.generation || !(h.flags & kInUse) || (h.flags & kKilled)) return -1;
  return ref.index;
}

// Puts a tween on a clock and starts its time from now. Switching between the fixed clock and the
// others adds it to the second list while its entry in the first stays until Compact; Pass and
// ForEachLive compare the clock with the list, so it is not handled twice meanwhile.
void TweenSystem::Clock(std::uint32_t i, TweenClock clock) {
  TweenHot& h = H(i);
  h.clock = clock;
  // Makes the next pass measure from lastClock and not from the previous pass. A tween made at
  // time 5.00, when the last pass ran at 4.98, gets a step of 0 in a pass at 5.00, not 0.02.
  h.flags |= kFresh;
  h.flags = clock == TweenClock::Fixed ? (h.flags | kFixedClock) : (h.flags & ~kFixedClock);
  C(i).lastClock = Now(clock);
  if (clock == TweenClock::Fixed && !(h.flags & kInFixedList)) {
    h.flags |= kInFixedList;
    fixedList_.push_back(&h);
    compactPending_ = true;
  } else if (clock != TweenClock::Fixed && !(h.flags & kInFrameList)) {
    h.flags |= kInFrameList;
    frameList_.push_back(&h);
    compactPending_ = true;
  }
}

double TweenSystem::Now(TweenClock clock) const {
  const TimeState& t = world_.Time();
  switch (clock) {
    case TweenClock::Scaled: return t.time;
    case TweenClock::Real: return t.unscaledTime;
    case TweenClock::Fixed: return t.fixedTime;
  }
  return t.time;
}

// ---- making tweens ---------------------------------------------------------------------------

TweenRef TweenSystem::MakeGeneric(int size, Getter getter, Setter setter, const float* end, float duration,
                                  const Object* target) {
  const std::uint32_t i = Allocate(false);
  TweenHot& h = H(i);
  TweenCold& c = C(i);
  h.kind = TweenKind::Generic;
  h.size = static_cast<std::uint8_t>(size);
  h.duration = std::max(0.0f, duration);
  // Four floats are copied whatever the size, so the caller's array must hold four even for a
  // single value.
  std::copy(end, end + 4, c.end);
  c.getter = std::move(getter);
  c.setter = std::move(setter);
  // Without a target there is no life to check, and the tween runs until it ends or is killed.
  if (target) {
    c.owner.Reset(const_cast<Object*>(target));
    h.life = target->Life().get();
    c.target = target;
    h.flags |= kHasLife;
  }
  return {i, h.generation};
}

// A tween that applies nothing: the delay becomes its duration, and reaching the end fires
// onComplete with the function. A delay of 0 therefore calls it in the first pass that reaches the
// tween, not inside this call.
Tween TweenSystem::DelayedCall(float delay, std::function<void()> fn, TweenClock clock) {
  const std::uint32_t i = Allocate(false);
  TweenHot& h = H(i);
  h.kind = TweenKind::Callback;
  h.duration = std::max(0.0f, delay);
  // Allocate has already joined the list of the default clock, so asking for the fixed clock
  // leaves a second entry behind, which the next compaction drops.
  Clock(i, clock);
  C(i).onComplete = std::move(fn);
  return Tween(this, {i, h.generation});
}

// Only records the request. Start and finish values are worked out in Start, when the delay is
// over, so the tween begins from wherever the transform is by then.
Tween detail::TweenAccess::MakeTransform(Transform& transform, TransformTweenRequest request) {
  GameObject& go = transform.GetGameObject();
  TweenSystem& sys = TweenSystem::Of(go.GetWorld());
  const std::uint32_t i = sys.Allocate(false);
  TweenHot& h = sys.H(i);
  TweenCold& c = sys.C(i);
  h.kind = request.kind;
  if (request.kind == TweenKind::Path) h.flags |= kSlowPath;
  if (request.local) h.flags |= kLocal;
  if (request.lookAt) h.flags |= kLookAt;
  h.axisMask = request.axisMask;
  h.channel = request.channel;
  c.constraint = request.constraint;
  h.duration = std::max(0.0f, request.duration);
  std::copy(request.param, request.param + 3, h.param);
  h.transform = &transform;
  // Cached in the hot half, so a pass can see whether the game object is alive without loading the
  // cold half.
  h.life = go.Life().get();
  // Target searches compare this address, so the transform is what identifies the tween, while its
  // life is that of the game object.
  c.target = &transform;
  h.flags |= kHasLife;
  c.owner.Reset(&go);
  std::copy(request.end, request.end + 4, c.end);
  c.rotateMode = request.rotateMode;
  if (request.rotateMode == RotateMode::WorldAxisAdd) h.flags |= kWorldAxes;
  c.endIsEuler = request.endIsEuler;
  c.pathType = request.pathType;
  c.pathResolution = std::max(1, request.pathResolution);
  c.waypoints = std::move(request.waypoints);
  return Tween(&sys, {i, h.generation});
}

void detail::TweenAccess::SetCustomStart(TweenSystem* system, TweenRef ref, const float* v, std::uint8_t size) {
  if (!system) return;
  const std::int64_t found = system->Find(ref);
  if (found < 0) return;
  const auto i = static_cast<std::uint32_t>(found);
  TweenHot& h = system->H(i);
  // After Start the start value has already been used, so a later call is ignored.
  if (h.flags & kStarted) return;
  TweenCold& c = system->C(i);
  // As with the end value, four floats are read even when size is 3. Start uses the size to tell a
  // quaternion (4) from Euler angles in rotation tweens.
  std::copy(v, v + 4, c.customStart);
  c.customStartSize = size;
  h.flags |= kCustomStart;
}

// ---- passes ----------------------------------------------------------------------------------

void TweenSystem::OnFixedStep(World&) { Pass(true); }
void TweenSystem::OnAfterRoutines(World&) { Pass(false); }

// The caller has checked the flags: started, playing, no callbacks, not a sequence or path.
[[gnu::always_inline]] inline bool TweenSystem::QuickStep(std::uint32_t i, TweenHot& h, double dt) {
  const double pos = h.cyclePos + dt;
  // Refusing here, before any field changes, lets Pass hand the same dt to Advance. A step that
  // reaches the end of a cycle needs Goto for loops, completion and callbacks.
  if (pos + kEps >= h.duration) return false;
  if ((h.flags & kHasLife) && !h.life->alive) return false;
  h.cyclePos = pos;
  h.elapsed += dt;
  const double frac = pos * static_cast<double>(h.invDuration);
  if (!QuickApply(h, frac)) ApplyAt(i, h, h.completedLoops, frac, false);
  return true;
}

// Moves every tween of one list by the time since that list's last pass, then compacts. A frame
// pass serves the scaled and the real clock together; a fixed pass serves only the fixed one.
void TweenSystem::Pass(bool fixed) {
  const TimeState& t = world_.Time();
  const double nowScaled = t.time;
  const double nowReal = t.unscaledTime;
  const double nowFixed = t.fixedTime;
  // A clock that was set back yields a step of 0, so tweens wait and do not run backward.
  const double dtScaled = std::max(0.0, nowScaled - lastPass_[0]);
  const double dtReal = std::max(0.0, nowReal - lastPass_[1]);
  const double dtFixed = std::max(0.0, nowFixed - lastPass_[2]);
  std::vector<TweenHot*>& list = fixed ? fixedList_ : frameList_;
  const double dts[3] = {dtScaled, dtReal, dtFixed};  // by TweenClock
  const std::uint32_t quick = kPlaying | kStarted | (fixed ? kFixedClock : 0u);
  // Tweens made during the pass are appended and wait for the next one.
  const std::size_t n = list.size();
  auto one = [&](std::size_t k) __attribute__((always_inline)) {
    TweenHot& h = *list[k];
    const std::uint32_t i = h.index;
    // The common case first: a running tween of this list's clock, past its first pass, with no
    // callbacks to look for.
    constexpr std::uint32_t kQuickMask =
        kKilled | kNested | kFresh | kPlaying | kComplete | kStarted | kBusy | kIsSequence | kSlowPath | kFixedClock;
    if ((h.flags & kQuickMask) == quick) {
      const double dt = dts[static_cast<int>(h.clock)];
      if (!QuickStep(i, h, dt)) Advance(i, dt);
      return;
    }
    // Nested tweens are moved by their sequence; advancing them here as well would move them
    // twice.
    if (h.flags & (kKilled | kNested)) return;
    if ((h.clock == TweenClock::Fixed) != fixed) return;
    double dt = fixed ? dtFixed : (h.clock == TweenClock::Scaled ? dtScaled : dtReal);
    if (h.flags & kFresh) {
      const double now = fixed ? nowFixed : (h.clock == TweenClock::Scaled ? nowScaled : nowReal);
      // The flag is cleared even if the tween is paused. Otherwise a tween paused when new would
      // count the whole pause as one step on resuming.
      dt = std::max(0.0, now - C(i).lastClock);
      h.flags &= ~kFresh;
    }
    // Time that passes during a pause is dropped, because elapsed does not move while the pass
    // marks do.
    if ((h.flags & (kPlaying | kComplete)) != kPlaying) return;
    Advance(i, dt);
  };
  // Fetch a memory latency ahead: the slots first, then (reading them) the targets they point to.
  // A prefetch never faults, so null targets need no test; a pose may straddle two lines.
  auto fetchTargets = [&](std::size_t k) __attribute__((always_inline)) {
    const TweenHot& ahead = *list[k];
    __builtin_prefetch(ahead.life);
    __builtin_prefetch(ahead.transform);
    __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + sizeof(Transform) / 2);
  };
  std::size_t k = 0;
  // At step k the slot 40 places ahead is requested and the one 20 ahead is read for its pointers.
  // That slot was itself requested 20 steps earlier, so reading it should seldom stall.
  for (; k + 2 * kPrefetchAhead < n; ++k) {
    const char* far = reinterpret_cast<const char*>(list[k + 2 * kPrefetchAhead]);
    __builtin_prefetch(far);
    __builtin_prefetch(far + 64);
    fetchTargets(k + kPrefetchAhead);
    one(k);
  }
  for (; k < n; ++k) {
    if (k + kPrefetchAhead < n) fetchTargets(k + kPrefetchAhead);
    one(k);
  }
  // Each pass moves only the marks of its own clocks. Moving all three would make the other pass
  // lose the time in between.
  if (fixed) {
    lastPass_[2] = nowFixed;
  } else {
    lastPass_[0] = nowScaled;
    lastPass_[1] = nowReal;
  }
  if (compactPending_) Compact();
}

// Runs at the end of a pass, when no loop of Pass is walking the lists. The frame list goes first,
// so a killed tween standing in both lists is released while the fixed list is compacted.
void TweenSystem::Compact() {
  CompactList(frameList_, false);
  CompactList(fixedList_, true);
  compactPending_ = false;
}

// Filters the list in place and keeps its order: w never passes k, so no unread entry is
// overwritten.
void TweenSystem::CompactList(std::vector<TweenHot*>& list, bool fixed) {
  const std::uint32_t bit = fixed ? kInFixedList : kInFrameList;
  std::size_t w = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    TweenHot& h = *list[k];
    const std::uint32_t i = h.index;
    // An entry whose slot was released meanwhile (with its sequence) has lost the list's bit.
    if (!(h.flags & kInUse) || !(h.flags & bit)) continue;
    const bool nested = (h.flags & kNested) != 0;  // driven and released by its sequence
    const bool killed = (h.flags & kKilled) != 0;
    const bool moved = (h.clock == TweenClock::Fixed) != fixed;
    if (nested || killed || moved) {
      h.flags &= ~bit;
      // The list's bit was cleared just above, so a slot is released only when its last list lets
      // go of it. Nested tweens are left out because the Release of their sequence frees them.
      if (killed && !nested && !(h.flags & (kInFrameList | kInFixedList))) Release(i);
      continue;
    }
    list[w++] = &h;
  }
  list.resize(w);
}

template <class Fn>
void TweenSystem::ForEachLive(Fn&& fn) {
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<TweenHot*>& list = pass == 0 ? frameList_ : fixedList_;
    const std::size_t n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
      const TweenHot& h = *list[k];
      const std::uint32_t i = h.index;
      if ((h.flags & (kKilled | kNested)) || (h.clock == TweenClock::Fixed) != (pass == 1)) continue;
      fn(i);
    }
  }
}

// Tries the cheap step first and falls back to Goto. A tween whose target has died is killed
// without completing and without onKill.
void TweenSystem::Advance(std::uint32_t i, double dt) {
  TweenHot& h = H(i);
  if ((h.flags & kHasLife) && !h.life->alive) {
    KillSlot(i, false, false);
    return;
  }
  if (FastForward(i, h.elapsed + dt, true)) return;
  Goto(i, h.elapsed + dt, true);
  // A callback may have killed the tween during Goto, hence the test of kKilled. Without
  // auto-kill, a completed tween keeps its slot and its handle stays valid.
  if ((h.flags & (kComplete | kKilled | kAutoKill)) == (kComplete | kAutoKill)) KillSlot(i, false, true);
}

// Handles a step that stays inside the current cycle, where no loop count or completion can
// change. With a duration of 2 and a position of 0.5, a step of 0.25 gives 0.75 and is done here;
// a step of 1.6 gives 2.1 and returns false with nothing changed, so that Goto can take it.
bool TweenSystem::FastForward(std::uint32_t i, double elapsed, bool fire) {
  TweenHot& h = H(i);
  if ((h.flags & (kStarted | kBusy | kComplete)) != kStarted || h.duration <= kEps) return false;
  // Forward, or (silently, for yoyo sequences) backward, inside the current cycle.
  const double pos = h.cyclePos + (elapsed - h.elapsed);
  if (pos + kEps >= h.duration) return false;
  // Backward steps are taken only silently, and only while they stay clear of the cycle's start
  // and of the delay; Goto deals with those borders.
  if (elapsed < h.elapsed && (fire || pos <= kEps || elapsed - h.delay <= kEps)) return false;
  if ((h.flags & kHasLife) && !h.life->alive) return false;
  h.cyclePos = pos;
  h.elapsed = elapsed;
  const std::uint32_t gen = h.generation;
  h.flags |= kBusy;
  if (h.kind == TweenKind::Sequence) {
    // Odd cycles of a yoyo run from the end to the start: a quarter of the way in, t is 0.75.
    // Callbacks stay silent on the way back.
    const bool backward = h.loopType == LoopType::Yoyo && (h.completedLoops & 1);
    const double frac = pos / h.duration;
    const float t = static_cast<float>(backward ? 1.0 - frac : frac);
    SeqGotoLocal(i, static_cast<double>(detail::EaseCurve(h.ease, t, h.overshoot, h.period)) * h.duration,
                 fire && !backward);
  } else {
    ApplyAt(i, h, h.completedLoops, pos * h.invDuration, fire);
  }
  // A changed generation means a callback killed the tween. True is still returned, because the
  // step was taken and the caller must not repeat it with Goto.
  if (h.generation != gen) return true;
  if (fire && (h.callbacks & kCbUpdate)) Invoke(C(i).onUpdate);
  if (h.generation != gen) return true;
  h.flags &= ~kBusy;
  if (h.flags & kCompleteRequested) {
    h.flags &= ~kCompleteRequested;
    CompleteSlot(i);
  }
  if (h.generation == gen && (h.flags & kKillAfterComplete)) {
    h.flags &= ~kKillAfterComplete;
    KillSlot(i, false, true);
  }
  return true;
}

// ---- the timeline ------------------------------------------------------------------------------

void TweenSystem::Goto(std::uint32_t i, double elapsed, bool fire) {
  TweenHot& h = H(i);
  const std::uint32_t generation = h.generation;
  const std::uint64_t gen = Stamp(i);
  const bool wasBusy = (h.flags & kBusy) != 0;
  h.flags |= kBusy;

  // The body; `return`s leave through the tail below.
  [&] {
    const double prevElapsed = h.elapsed;
    h.elapsed = elapsed;
    if ((h.flags & kHasLife) && !h.life->alive) return;  // touch nothing of a dead target
    if (elapsed + kEps < h.delay) {
      // Moving back into the delay puts the start value back; a tween that has not started yet has
      // nothing to undo.
      if ((h.flags & kStarted) && elapsed < prevElapsed) {
        ApplyAt(i, h, 0, 0.0, false);
        h.completedLoops = 0;
        h.flags &= ~kComplete;
      }
      return;
    }
    if (!(h.flags & kStarted)) {
      Start(i);
      if (fire && C(i).onStart) {
        Invoke(C(i).onStart);
        if (Interrupted(i, gen)) return;
      }
    }
    const double a = std::max(0.0, elapsed - h.delay);
    bool finishing;
    std::int64_t cycle;
    double frac;
    if (h.duration <= kEps) {
      finishing = true;
      cycle = std::max(1, h.loops) - 1;
      frac = 1.0;
    } else {
      // With delay 1, duration 2 and 3 loops, elapsed 6 gives a = 5, cycle 2 and frac 0.5. Elapsed
      // 7 gives cycle 3, which is past the last, so it becomes cycle 2 with frac 1. Adding kEps
      // counts a cycle as reached despite a small rounding error.
      cycle = static_cast<std::int64_t>(std::floor((a + kEps) / h.duration));
      finishing = h.loops >= 0 && cycle >= h.loops;
      if (finishing) {
        cycle = h.loops - 1;
        frac = 1.0;
      } else {
        // Because of kEps the cycle can be counted slightly early, which would make this
        // difference negative.
        h.cyclePos = std::max(0.0, a - static_cast<double>(cycle) * h.duration);
        frac = std::min(1.0, h.cyclePos / h.duration);
      }
    }
    const std::int32_t prevCompleted = h.completedLoops;
    const auto newCompleted =
        static_cast<std::int32_t>(std::min<std::int64_t>(finishing ? std::max(1, h.loops) : cycle, 0x7FFFFFFF));

    if (h.kind == TweenKind::Sequence) {
      const bool yoyo = h.loopType == LoopType::Yoyo;
      const double len = h.duration;
      // Play out every cycle passed in this step before entering the current one.
      for (std::int64_t c = prevCompleted; c < cycle; ++c) {
        const bool backward = yoyo && (c & 1);
        SeqGotoLocal(i, backward ? 0.0 : len, fire && !backward);
        if (Interrupted(i, gen)) return;
        if (!yoyo) {
          SeqGotoLocal(i, 0.0, false);
          C(i).seqTime = -1;  // the next cycle fires the callbacks at time 0 again
        }
      }
      const bool backward = yoyo && (cycle & 1);
      const float t = static_cast<float>(backward ? 1.0 - frac : frac);
      SeqGotoLocal(i, static_cast<double>(detail::EaseCurve(h.ease, t, h.overshoot, h.period)) * len,
                   fire && !backward);
    } else {
      ApplyAt(i, h, cycle, frac, fire);
    }
    if (Interrupted(i, gen)) return;

    // Written after the values are applied, since the cycle loop needs the old count, but before
    // the callbacks, so they see the new state.
    h.completedLoops = newCompleted;
    if (finishing) {
      h.flags |= kComplete;
    } else {
      h.flags &= ~kComplete;
    }
    if (!fire) return;
    if (h.callbacks & kCbUpdate) {
      Invoke(C(i).onUpdate);
      if (Interrupted(i, gen)) return;
    }
    if (h.callbacks & kCbStepComplete) {
      // One call per cycle finished in this step: going from 1 to 3 completed loops calls it
      // twice. Moving backward calls it not at all.
      for (std::int32_t k = prevCompleted; k < newCompleted; ++k) {
        Invoke(C(i).onStepComplete);
        if (Interrupted(i, gen)) return;
      }
    }
    if (finishing && (h.flags & kComplete) && C(i).onComplete) Invoke(C(i).onComplete);
  }();

  // Only the generation is compared here, not the stamp: a tween rewound by its own callback is
  // still alive and needs kBusy cleared. An inner Goto leaves the flag and the postponed requests
  // to the outermost one.
  if (h.generation != generation || wasBusy) return;
  h.flags &= ~kBusy;
  if (h.flags & kCompleteRequested) {
    h.flags &= ~kCompleteRequested;
    CompleteSlot(i);
  }
  if (h.generation == generation && (h.flags & kKillAfterComplete)) {
    h.flags &= ~kKillAfterComplete;
    KillSlot(i, false, true);
  }
}

// Runs once per tween, on leaving the delay, and fixes the start and finish values that later
// updates interpolate between. The magnitude is the distance in the tween's own units, which
// speed-based tweens turn into a duration.
void TweenSystem::Start(std::uint32_t i) {
  TweenHot& h = H(i);
  TweenCold& c = C(i);
  h.flags |= kStarted;
  MarkPlainVector(h);
  const bool relative = (h.flags & kRelative) != 0;
  const bool custom = (h.flags & kCustomStart) != 0;
  const bool local = (h.flags & kLocal) != 0;
  float magnitude = 0;  // for speed-based tweens
  switch (h.kind) {
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
    case TweenKind::Generic: {
      if (custom) {
        std::copy(c.customStart, c.customStart + 4, h.start);
      } else if (c.getter) {
        c.getter(h.start);
      }
      float sq = 0;
      for (int k = 0; k < h.size; ++k) {
        h.finish[k] = relative ? h.start[k] + c.end[k] : c.end[k];
        sq += (h.finish[k] - h.start[k]) * (h.finish[k] - h.start[k]);
      }
      magnitude = std::sqrt(sq);
      break;
    }
    case TweenKind::Position:
    case TweenKind::Scale: {
      const Vector3 now = h.kind == TweenKind::Scale ? h.transform->LocalScale() : ReadPosition(*h.transform, local);
      // Both ends begin as the current value, so axes outside the mask have equal start and finish
      // values.
      StoreV(h.start, now);
      StoreV(h.finish, now);
      float sq = 0;
      for (int k = 0; k < 3; ++k) {
        if (!(h.axisMask & (1u << k))) continue;
        if (custom) h.start[k] = c.customStart[k];
        h.finish[k] = relative ? h.start[k] + c.end[k] : c.end[k];
        sq += (h.finish[k] - h.start[k]) * (h.finish[k] - h.start[k]);
      }
      magnitude = std::sqrt(sq);
      break;
    }
    case TweenKind::RotateQuat: {
      Quaternion from = ReadRotation(*h.transform, local);
      if (custom) from = c.customStartSize == 4 ? LoadQ(c.customStart) : Quaternion::Euler(LoadV(c.customStart));
      Quaternion to;
      if (h.flags & kLookAt) {
        Vector3 dir = LoadV(c.end) - h.transform->Position();
        // Dropping the component along the constrained axis leaves only the turn around it. If
        // almost nothing remains, there is no direction to look in and the current rotation is
        // kept.
        if (c.constraint == AxisConstraint::Y) dir.y = 0;
        if (c.constraint == AxisConstraint::X) dir.x = 0;
        if (c.constraint == AxisConstraint::Z) dir.z = 0;
        to = dir.SqrMagnitude() < 1e-12f ? from : Quaternion::LookRotation(dir, Vector3::Up());
      } else if (c.endIsEuler) {
        const Vector3 e = LoadV(c.end);
        to = relative ? Quaternion::Euler(from.EulerAngles() + e) : Quaternion::Euler(e);
      } else {
        const Quaternion q = LoadQ(c.end);
        to = relative ? from * q : q;
      }
      StoreQ(h.start, from);
      StoreQ(h.finish, to);
      magnitude = Quaternion::Angle(from, to);
      break;
    }
    case TweenKind::RotateEuler: {
      Vector3 from = ReadRotation(*h.transform, local).EulerAngles();
      if (custom) from = c.customStartSize == 4 ? LoadQ(c.customStart).EulerAngles() : LoadV(c.customStart);
      StoreV(h.start, from);
      const Vector3 end = relative ? from + LoadV(c.end) : LoadV(c.end);
      StoreV(h.finish, end);
      magnitude = (end - from).Magnitude();
      break;
    }
    case TweenKind::RotateAdd: {
      Quaternion from = ReadRotation(*h.transform, local);
      if (custom) from = c.customStartSize == 4 ? LoadQ(c.customStart) : Quaternion::Euler(LoadV(c.customStart));
      StoreQ(h.start, from);
      // For this kind finish holds the angles to add, not a destination. The mask records which of
      // them are not zero: an end of (0, 90, 0) gives 2.
      StoreV(h.finish, LoadV(c.end));
      h.axisMask =
          static_cast<std::uint8_t>((c.end[0] != 0 ? 1 : 0) | (c.end[1] != 0 ? 2 : 0) | (c.end[2] != 0 ? 4 : 0));
      magnitude = LoadV(c.end).Magnitude();
      break;
    }
    case TweenKind::Punch:
    case TweenKind::Shake: {
      switch (h.channel) {
        case TweenChannel::Position: StoreV(h.start, h.transform->LocalPosition()); break;
        case TweenChannel::Rotation: StoreQ(h.start, h.transform->LocalRotation()); break;
        case TweenChannel::Scale: StoreV(h.start, h.transform->LocalScale()); break;
      }
      StoreV(h.finish, LoadV(c.end));
      break;
    }
    case TweenKind::Path: magnitude = StartPath(i, relative, local); break;
    case TweenKind::Jump: {
      const Vector3 from = ReadPosition(*h.transform, local);
      StoreV(h.start, from);
      const Vector3 end = relative ? from + LoadV(c.end) : LoadV(c.end);
      StoreV(h.finish, end);
      magnitude = (end - from).Magnitude();
      break;
    }
  }
  // Until now duration held a speed: 10 units at speed 4 become 2.5 seconds. Running this twice
  // would treat the seconds as a speed, which the kStarted flag prevents.
  if ((h.flags & kSpeedBased) && !(h.flags & kNested)) {
    const float speed = h.duration;
    h.duration = speed > 0 ? magnitude / speed : 0.0f;
  }
  // Endless loops of no length could never advance, so such a tween completes after one.
  if (h.duration <= kEps && h.loops < 0) h.loops = 1;
  h.invDuration = h.duration > kEps ? 1.0f / h.duration : 0.0f;
}

// Applies the less common transform kinds. Here t is the raw progress and e the eased one; kinds
// not listed are ignored.
void TweenSystem::ApplyRare(std::uint32_t i, TweenHot& h, float t, float e, bool fire) {
  const bool local = (h.flags & kLocal) != 0;
  switch (h.kind) {
    default: return;
    case TweenKind::Punch:
    case TweenKind::Shake: {
      Vector3 offset;
      if (h.kind == TweenKind::Punch) {
        // The offset is added to the stored start and not to the current pose, so updates do not
        // pile up.
        offset = LoadV(h.finish) * PunchCurve(e, h.param[0], h.param[1]);
      } else {
        offset = Vector3::Scale(LoadV(h.finish), ShakeOffset(e, C(i).serial, h.param[0], h.param[1], h.param[2] != 0));
      }
      switch (h.channel) {
        case TweenChannel::Position: h.transform->SetLocalPosition(LoadV(h.start) + offset); break;
        case TweenChannel::Rotation: h.transform->SetLocalRotation(QMul(LoadQ(h.start), EulerFast(offset))); break;
        case TweenChannel::Scale: h.transform->SetLocalScale(LoadV(h.start) + offset); break;
      }
      return;
    }
    case TweenKind::Jump: {
      const float jumps = std::max(1.0f, h.param[1]);
      const float u = t * jumps;
      const float f = u - std::floor(u);
      // A parabola from 0 up to 1 and back for each jump. With 2 jumps, t = 0.25 gives f = 0.5 and
      // the full height, and t = 0.5 touches down. At the end the arc is forced to 0, since a jump
      // count such as 2.5 would otherwise finish in the air.
      const float arc = t >= 1.0f ? 0.0f : 4.0f * f * (1.0f - f);
      Vector3 p = Vector3::LerpUnclamped(LoadV(h.start), LoadV(h.finish), e);
      if (e == 1.0f) p = LoadV(h.finish);
      // Height follows the raw progress so the arcs keep their shape, while x and z follow the
      // ease.
      p.y = h.start[1] * (1.0f - t) + h.finish[1] * t + h.param[0] * arc;
      WritePosition(*h.transform, local, p);
      return;
    }
    case TweenKind::Path: ApplyPath(i, h, e, fire); return;
  }
}

// ---- control -----------------------------------------------------------------------------------

void TweenSystem::CompleteSlot(std::uint32_t i) {
  TweenHot& h = H(i);
  if (!(h.flags & kInUse) || (h.flags & (kKilled | kComplete))) return;
  if (h.flags & kBusy) {
    h.flags |= kCompleteRequested;
    return;
  }
  if ((h.flags & kHasLife) && !h.life->alive) {
    if (!(h.flags & kNested)) KillSlot(i, false, false);
    return;
  }
  const std::uint64_t gen = Stamp(i);
  if (!(h.flags & kStarted)) {
    // Start has to run before the end time is computed, because it can replace the duration of a
    // speed-based tween and the loop count of a zero-length one. A tween without length already
    // completes in this call.
    Goto(i, h.delay, true);
    if (Interrupted(i, gen) || (h.flags & kComplete)) {
      if (!Interrupted(i, gen) && !(h.flags & kNested) && (h.flags & kAutoKill)) KillSlot(i, false, true);
      return;
    }
  }
  // An endless tween ends with the cycle it is in: after 3 completed loops the count becomes 4.
  // RewindSlot restores the count from loopsSet.
  if (h.loops < 0) h.loops = h.completedLoops + 1;
  const double end = static_cast<double>(h.delay) + static_cast<double>(h.duration) * std::max(1, h.loops) + kEps;
  // Taking the later of the two keeps time from stepping back if the tween is already beyond the
  // computed end.
  Goto(i, std::max(end, h.elapsed), true);
  if (Interrupted(i, gen)) return;
  if (!(h.flags & kNested) && (h.flags & (kComplete | kAutoKill)) == (kComplete | kAutoKill)) KillSlot(i, false, true);
}

// Marks the tween dead but leaves its slot to Compact, so the onKill function is still intact
// while it runs. Nested tweens are refused, since their life belongs to the sequence.
void TweenSystem::KillSlot(std::uint32_t i, bool complete, bool fireKill) {
  TweenHot& h = H(i);
  if (!(h.flags & kInUse) || (h.flags & (kKilled | kNested))) return;
  if (complete && !(h.flags & kComplete)) {
    if (h.flags & kBusy) {
      // Inside this tween's own callback: complete, then kill, once the running update returns.
      h.flags |= kCompleteRequested | kKillAfterComplete;
      return;
    }
    const std::uint32_t generation = h.generation;
    CompleteSlot(i);
    if (h.generation != generation) return;  // completing killed it (auto-kill)
  }
  // Flag, generation and live count change before onKill runs. The callback thus finds the handle
  // dead, and a second kill from inside it does nothing.
  h.flags |= kKilled;
  ++h.generation;
  if (h.flags & kIsSequence) {
    --liveSequences_;
  } else {
    --liveTweens_;
  }
  KillNested(i);
  compactPending_ = true;
  if (fireKill && C(i).onKill) Invoke(C(i).onKill);
}

// Kills the contents of a sequence, and of sequences within it, without calling their onKill.
// Items with generation 0 hold no tween; a generation that differs means the nested tween is dead
// already and must not be counted down twice.
void TweenSystem::KillNested(std::uint32_t i) {
  for (const SeqItem& item : C(i).items) {
    if (item.ref.generation == 0) continue;
    TweenHot& n = H(item.slot);
    if (n.generation != item.ref.generation) continue;
    n.flags |= kKilled;
    ++n.generation;
    if (n.flags & kIsSequence) {
      --liveSequences_;
    } else {
      --liveTweens_;
    }
    KillNested(item.slot);
  }
}

void TweenSystem::RestartSlot(std::uint32_t i, bool includeDelay) {
  TweenHot& h = H(i);
  if (h.flags & kNested) return;
  RewindSlot(i);
  h.elapsed = includeDelay ? 0.0 : h.delay;
  h.flags |= kPlaying;
}

void TweenSystem::RewindSlot(std::uint32_t i) {
  TweenHot& h = H(i);
  if (h.flags & kNested) return;
  const bool alive = !(h.flags & kHasLife) || h.life->alive;
  // Values are put back only if the tween had started and its target lives. kStarted stays set, so
  // the start and finish values are not captured again and onStart does not fire a second time.
  if ((h.flags & kStarted) && alive) {
    if (h.kind == TweenKind::Sequence) {
      SeqGotoLocal(i, 0.0, false);
    } else {
      ApplyAt(i, h, 0, 0.0, false);
    }
  }
  TweenCold& c = C(i);
  c.seqTime = -1;
  h.elapsed = 0;
  h.completedLoops = 0;
  h.loops = c.loopsSet;
  h.flags &= ~(kComplete | kCompleteRequested | kPlaying);
  // Called with the same clock just to reset its time base, so the next pass does not count time
  // from before the rewind.
  Clock(i, h.clock);
  ++h.epoch;  // stops an update of this tween that is running now
  c.lastWaypoint = -1;
  c.lastSample = 0;
}

template <class Fn>
int TweenSystem::ForTarget(const void* target, Fn&& fn) {
  int count = 0;
  ForEachLive([&](std::uint32_t i) {
    // Compares plain addresses. The count covers matching tweens, whether or not fn changed
    // anything.
    if (C(i).target != target) return;
    fn(i);
    ++count;
  });
  return count;
}

int TweenSystem::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  return ForTarget(target, [&](std::uint32_t i) { KillSlot(i, complete, true); });
}

int TweenSystem::CompleteTarget(const void* target) {
  if (!target) return 0;
  return ForTarget(target, [&](std::uint32_t i) { CompleteSlot(i); });
}

int TweenSystem::PauseTarget(const void* target) {
  if (!target) return 0;
  // Clears only the playing flag: the tween keeps its slot, its position and its place in the
  // list.
  return ForTarget(target, [&](std::uint32_t i) { H(i).flags &= ~kPlaying; });
}

int TweenSystem::PlayTarget(const void* target) {
  if (!target) return 0;
  return ForTarget(target, [&](std::uint32_t i) { H(i).flags |= kPlaying; });
}

// Walks the lists directly so it can stop at the first match. A tween standing in both lists does
// no harm here, because nothing is counted. With onlyPlaying, paused and completed tweens are
// passed over.
bool TweenSystem::IsTweeningTarget(const void* target, bool onlyPlaying) const {
  if (!target) return false;
  for (const std::vector<TweenHot*>* list : {&frameList_, &fixedList_}) {
    for (const TweenHot* hp : *list) {
      const TweenHot& h = *hp;
      const std::uint32_t i = h.index;
      if ((h.flags & (kKilled | kNested)) || C(i).target != target) continue;
      if (onlyPlaying && (h.flags & (kPlaying | kComplete)) != kPlaying) continue;
      return true;
    }
  }
  return false;
}

int TweenSystem::KillById(std::uint64_t id, bool complete) {
  int count = 0;
  ForEachLive([&](std::uint32_t i) {
    if (C(i).id != id) return;
    KillSlot(i, complete, true);
    ++count;
  });
  return count;
}

int TweenSystem::KillAll(bool complete) {
  // In creation order; tweens made by callbacks fired here are not visited and survive.
  int count = 0;
  ForEachLive([&](std::uint32_t i) {
    if (H(i).flags & kKilled) return;
    KillSlot(i, complete, true);
    ++count;
  });
  return count;
}

// Completed tweens that are kept alive are neither completed again nor counted.
int TweenSystem::CompleteAll() {
  int count = 0;
  ForEachLive([&](std::uint32_t i) {
    if (H(i).flags & (kKilled | kComplete)) return;
    CompleteSlot(i);
    ++count;
  });
  return count;
}

// Exceptions from user callbacks are logged and stop here. Let through, one would leave the pass
// halfway, with kBusy still set on this tween and the rest of the list not advanced.
void TweenSystem::Invoke(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    world_.GetLog().Exception(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    world_.GetLog().Exception("Exception in a tween callback");
  }
}

void TweenSystem::InvokeIndex(const std::function<void(int)>& fn, int index) {
  try {
    fn(index);
  } catch (const std::exception& e) {
    world_.GetLog().Exception(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    world_.GetLog().Exception("Exception in a tween callback");
  }
}

}  // namespace engine
