// Tween and sequence handles: options and control forwarded to their slot in the tween system.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/TweenApply.h"
#include "engine/tween/TweenInternal.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

using namespace detail;  // NOLINT: the flag names

// Each option applies to a live slot only; stale handles are ignored.
#define TWEEN_SLOT_OR_RETURN(result)                   \
  if (!system_) return result;                         \
  const std::int64_t found = system_->Find(ref_);      \
  if (found < 0) return result;                        \
  const auto slot = static_cast<std::uint32_t>(found); \
  TweenHot& h = system_->H(slot);                      \
  (void)h

// Implements the tween and sequence handles, which own no tween data: each holds a system pointer
// and a reference that is looked up again on every call. Options are written straight into the
// slot found, partly into its hot record and partly into its cold one, while killing, completing,
// restarting and rewinding are left to the system. TweenControl carries what both handle types
// share. Sequence adds placement on a timeline, which has to be finished before the sequence
// starts. A handle without a system or with a stale reference makes setters do nothing and queries
// return a neutral value.
template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot, float period) {
  TWEEN_SLOT_OR_RETURN(self());
  // Unset is resolved at the time of the call: a sequence gets Linear, so its items are not eased
  // twice by default, and a tween gets the system's current default.
  h.ease = ease == Ease::Unset ? ((h.flags & kIsSequence) ? Ease::Linear : system_->DefaultEase()) : ease;
  h.overshoot = overshoot;
  h.period = period;
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
  TWEEN_SLOT_OR_RETURN(self());
  // The delay is fixed once the tween has started; before that, a negative one counts as 0.
  if (!(h.flags & kStarted)) h.delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
  TWEEN_SLOT_OR_RETURN(self());
  // Only -1 means endless. Other values below 1, such as 0 or -5, become a single cycle.
  if (loops != -1 && loops < 1) loops = 1;
  h.loops = loops;
  // The count is kept in the hot and the cold record, and both must be changed together, as Place
  // does too.
  system_->C(slot).loopsSet = loops;
  h.loopType = type;
  // Must follow the assignments above, since it works from the updated record. SetSnapping calls
  // it for the same reason.
  MarkPlainVector(h);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetClock(TweenClock clock) {
  TWEEN_SLOT_OR_RETURN(self());
  system_->Clock(slot, clock);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
  TWEEN_SLOT_OR_RETURN(self());
  h.flags = relative ? (h.flags | kRelative) : (h.flags & ~kRelative);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetSpeedBased(bool speedBased) {
  TWEEN_SLOT_OR_RETURN(self());
  // Place strips this flag from an item because a sequence needs a length in seconds; the test
  // keeps it from being set again after nesting.
  if (h.flags & (kIsSequence | kNested)) return self();
  h.flags = speedBased ? (h.flags | kSpeedBased) : (h.flags & ~kSpeedBased);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetSnapping(bool snapping) {
  TWEEN_SLOT_OR_RETURN(self());
  h.flags = snapping ? (h.flags | kSnapping) : (h.flags & ~kSnapping);
  MarkPlainVector(h);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
  TWEEN_SLOT_OR_RETURN(self());
  h.flags = autoKill ? (h.flags | kAutoKill) : (h.flags & ~kAutoKill);
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetId(std::uint64_t id) {
  TWEEN_SLOT_OR_RETURN(self());
  system_->C(slot).id = id;
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const Object& target) {
  TWEEN_SLOT_OR_RETURN(self());
  // Ties the tween to the object's life as well as using it as the target. The const is cast away
  // only to fill the owner handle.
  system_->C(slot).owner.Reset(const_cast<Object*>(&target));
  h.life = target.Life().get();
  system_->C(slot).target = &target;
  h.flags |= kHasLife;
  return self();
}

template <class Self>
Self& TweenControl<Self>::SetTargetKey(const void* key) {
  TWEEN_SLOT_OR_RETURN(self());
  // Replaces the key alone. An owner set earlier by SetTarget stays, and so does the tie to its
  // life.
  system_->C(slot).target = key;
  return self();
}

// Makes one setter per callback; an empty function removes the callback. A non-zero bit is
// recorded in the hot record, and the slow path stays on while such a bit is left or the tween is
// a path. Setting and then clearing OnUpdate on a plain move therefore turns it off again, unless
// OnStepComplete is set. The function is tested before it is moved into the cold record, as it
// must not be read afterwards.
#define TWEEN_CALLBACK(Name, member, Fn, bit)                                             \
  template <class Self>                                                                   \
  Self& TweenControl<Self>::Name(Fn fn) {                                                 \
    TWEEN_SLOT_OR_RETURN(self());                                                         \
    const std::uint8_t b = (bit);                                                         \
    h.callbacks = static_cast<std::uint8_t>(fn ? (h.callbacks | b) : (h.callbacks & ~b)); \
    if (h.callbacks != 0 || h.kind == TweenKind::Path) {                                  \
      h.flags |= kSlowPath;                                                               \
    } else {                                                                              \
      h.flags &= ~kSlowPath;                                                              \
    }                                                                                     \
    system_->C(slot).member = std::move(fn);                                              \
    return self();                                                                        \
  }
// A bit of 0 leaves the hot record's callback bits unchanged, so this callback does not by itself
// switch on the slow path.
TWEEN_CALLBACK(OnStart, onStart, std::function<void()>, 0)
TWEEN_CALLBACK(OnUpdate, onUpdate, std::function<void()>, kCbUpdate)
TWEEN_CALLBACK(OnStepComplete, onStepComplete, std::function<void()>, kCbStepComplete)
TWEEN_CALLBACK(OnComplete, onComplete, std::function<void()>, 0)
TWEEN_CALLBACK(OnKill, onKill, std::function<void()>, 0)
TWEEN_CALLBACK(OnWaypointChange, onWaypoint, std::function<void(int)>, 0)
#undef TWEEN_CALLBACK

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
  TWEEN_SLOT_OR_RETURN();
  system_->KillSlot(slot, complete, true);
}

template <class Self>
void TweenControl<Self>::Complete() {
  TWEEN_SLOT_OR_RETURN();
  // A nested tween cannot be completed, paused or resumed through its own handle. Kill, Restart
  // and Rewind make no such test here.
  if (h.flags & kNested) return;
  system_->CompleteSlot(slot);
}

template <class Self>
void TweenControl<Self>::Pause() {
  TWEEN_SLOT_OR_RETURN();
  if (!(h.flags & kNested)) h.flags &= ~kPlaying;
}

template <class Self>
void TweenControl<Self>::Play() {
  TWEEN_SLOT_OR_RETURN();
  if (!(h.flags & kNested)) h.flags |= kPlaying;
}

template <class Self>
void TweenControl<Self>::TogglePause() {
  TWEEN_SLOT_OR_RETURN();
  if (!(h.flags & kNested)) h.flags ^= kPlaying;
}

template <class Self>
void TweenControl<Self>::Restart(bool includeDelay) {
  TWEEN_SLOT_OR_RETURN();
  system_->RestartSlot(slot, includeDelay);
}

template <class Self>
void TweenControl<Self>::Rewind() {
  TWEEN_SLOT_OR_RETURN();
  system_->RewindSlot(slot);
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
  // Asks only whether the slot still exists, so a paused tween counts as active.
  return system_ && system_->Find(ref_) >= 0;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
  TWEEN_SLOT_OR_RETURN(false);
  // Compares both flags at once, so a completed tween that still carries the playing flag reports
  // false.
  return (h.flags & (kPlaying | kComplete)) == kPlaying;
}

template <class Self>
bool TweenControl<Self>::IsComplete() const {
  TWEEN_SLOT_OR_RETURN(false);
  return (h.flags & kComplete) != 0;
}

template <class Self>
float TweenControl<Self>::Elapsed() const {
  TWEEN_SLOT_OR_RETURN(0.0f);
  // The stored time includes the delay: 1.25 elapsed with a delay of 0.5 gives 0.75, and the
  // result stays 0 during the delay.
  return static_cast<float>(std::max(0.0, h.elapsed - h.delay));
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
  TWEEN_SLOT_OR_RETURN(0.0f);
  if (!includeLoops) return h.duration;
  // Endless tweens report -1. Otherwise 2 seconds with 3 loops give 6; the delay is not counted.
  return h.loops < 0 ? -1.0f : h.duration * static_cast<float>(h.loops);
}

template <class Self>
int TweenControl<Self>::CompletedLoops() const {
  TWEEN_SLOT_OR_RETURN(0);
  return h.completedLoops;
}

// The member bodies are in a source file, so each handle type needs its instantiation here or
// callers fail to link.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// ---- explicit start values -------------------------------------------------------------------

namespace {
// Declared ahead because the setters generated below call it.
void SetCustomStart(TweenSystem* system, TweenRef ref, const float* v, std::uint8_t size);
}

// Pads every type to four floats; the size tells how many of them count.
#define TWEEN_START(Type, size, ...)        \
  Tween& Tween::SetStartValue(Type v) {     \
    const float f[4] = {__VA_ARGS__};       \
    SetCustomStart(system_, ref_, f, size); \
    return *this;                           \
  }
TWEEN_START(float, 1, v, 0, 0, 0)
TWEEN_START(Vector2, 2, v.x, v.y, 0, 0)
TWEEN_START(Vector3, 3, v.x, v.y, v.z, 0)
TWEEN_START(Color, 4, v.r, v.g, v.b, v.a)
TWEEN_START(Quaternion, 4, v.x, v.y, v.z, v.w)
#undef TWEEN_START

// ---- sequences -------------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween) { return Place(0, 0, tween.Ref()); }
Sequence& Sequence::Append(const Sequence& sequence) { return Place(0, 0, sequence.Ref()); }
Sequence& Sequence::Join(const Tween& tween) { return Place(1, 0, tween.Ref()); }
Sequence& Sequence::Join(const Sequence& sequence) { return Place(1, 0, sequence.Ref()); }
Sequence& Sequence::Insert(float time, const Tween& tween) { return Place(2, time, tween.Ref()); }
Sequence& Sequence::Insert(float time, const Sequence& sequence) { return Place(2, time, sequence.Ref()); }

// Mode 0 places the item at the current end, 1 beside the last placed item, and any other at the
// given time. After appending 2 seconds, joining 3 seconds starts at 0 and stretches the sequence
// to 3, so the next append starts at 3.
Sequence& Sequence::Place(int mode, float time, TweenRef itemRef) {
  TWEEN_SLOT_OR_RETURN(*this);
  Log& log = system_->world_.GetLog();
  if ((h.flags & (kStarted | kNested)) || system_->C(slot).seqTime >= 0) {
    log.Warning("A sequence can only be built before it starts and while it is not nested; item ignored");
    return *this;
  }
  const std::int64_t foundItem = system_->Find(itemRef);
  // A stale item, or the sequence itself, is dropped without a warning.
  if (foundItem < 0 || static_cast<std::uint32_t>(foundItem) == slot) return *this;
  const auto n = static_cast<std::uint32_t>(foundItem);
  TweenHot& item = system_->H(n);
  if (item.flags & (kNested | kStarted)) {
    log.Warning("A tween that already runs or sits in a sequence cannot be placed in a sequence; item ignored");
    return *this;
  }
  // The span below multiplies by the loop count, and -1 would make it negative. This and the
  // speed-based case must therefore be settled first.
  if (item.loops < 0) {
    log.Warning("Endless loops are not allowed inside a sequence; the tween plays one cycle");
    item.loops = 1;
    system_->C(n).loopsSet = 1;
  }
  if (item.flags & kSpeedBased) {
    log.Warning("Speed-based tweens are not allowed inside a sequence; its duration is taken as seconds");
    item.flags &= ~kSpeedBased;
  }
  TweenCold& c = system_->C(slot);
  double start = 0;
  switch (mode) {
    case 0: start = h.duration; break;
    case 1: start = c.lastPlacedStart; break;
    default: start = std::max(0.0f, time); break;
  }
  // A delay of 0.5 and 3 loops of 2 seconds take up 6.5 seconds.
  const double span = static_cast<double>(item.delay) + static_cast<double>(item.duration) * item.loops;
  // From here on the sequence drives the item. Auto-kill is cleared because the sequence's list
  // goes on referring to the slot after the item has finished.
  item.flags |= kNested;
  item.flags &= ~kAutoKill;
  item.elapsed = 0;
  SeqItem si;
  si.ref = itemRef;
  si.slot = n;
  // A raw address, valid only while the item's hot record stays where it is; the reference and
  // slot number are stored beside it.
  si.hot = &item;
  si.start = start;
  si.span = span;
  c.items.push_back(std::move(si));
  c.lastPlacedStart = start;
  // An item inserted inside the present length must not shorten the sequence.
  h.duration = std::max(h.duration, static_cast<float>(start + span));
  system_->compactPending_ = true;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TWEEN_SLOT_OR_RETURN(*this);
  if ((h.flags & kStarted) || system_->C(slot).seqTime >= 0) return *this;
  // Only the end moves and no item is made, so a later Join still lines up with the last placed
  // item.
  h.duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TWEEN_SLOT_OR_RETURN(*this);
  if ((h.flags & kStarted) || system_->C(slot).seqTime >= 0) return *this;
  const float s = std::max(0.0f, seconds);
  TweenCold& c = system_->C(slot);
  // Items, join position and length all shift by the same amount, callbacks included, so their
  // spacing is kept. With 1 second, an item at 2 moves to 3.
  for (SeqItem& item : c.items) item.start += s;
  c.lastPlacedStart += s;
  h.duration += s;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TWEEN_SLOT_OR_RETURN(*this);
  // The current length is the callback's time, so a later Append starts at that same moment.
  return InsertCallback(h.duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  TWEEN_SLOT_OR_RETURN(*this);
  if ((h.flags & kStarted) || system_->C(slot).seqTime >= 0) return *this;
  SeqItem si;
  si.start = std::max(0.0f, time);
  // A callback item refers to no tween. The join position is left alone, so Join after a callback
  // still uses the last placed tween's start.
  si.callback = std::move(fn);
  TweenCold& c = system_->C(slot);
  c.items.push_back(std::move(si));
  // A callback beyond the end lengthens the sequence up to its time.
  h.duration = std::max(h.duration, static_cast<float>(c.items.back().start));
  return *this;
}

namespace {
void SetCustomStart(TweenSystem* system, TweenRef ref, const float* v, std::uint8_t size) {
  TweenAccess::SetCustomStart(system, ref, v, size);
}
}  // namespace

#undef TWEEN_SLOT_OR_RETURN

}  // namespace engine
