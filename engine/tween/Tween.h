// Handles to running tweens and sequences: options, callbacks and control, chainable.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
class TweenSystem;
namespace detail {
struct TweenAccess;
}

/// Slot and generation of one tween; a stale ref (the tween was killed) is recognised as such.
struct TweenRef {
  std::uint32_t index = 0xFFFFFFFFu;
  std::uint32_t generation = 0;
  friend bool operator==(TweenRef, TweenRef) = default;
};

/// Stable 64-bit id for a name (FNV-1a), for SetId(name) and KillById(name).
[[nodiscard]] constexpr std::uint64_t TweenIdOf(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

/// Common part of Tween and Sequence. A handle is weak: once the tween is killed (by call, by
/// completing with auto-kill on, by its target's destruction) every call on it is ignored and the
/// queries answer "inactive". Handles are valid while their world lives.
///
/// Options take effect when set before the tween starts (its first pass after creation, or the end
/// of its delay); times are seconds of the tween's clock.
template <class Self>
class TweenControl {
 public:
  TweenControl() = default;

  /// `overshoot`: back overshoot, elastic amplitude or number of flashes; `period`: elastic period.
  Self& SetEase(Ease ease, float overshoot = 0.0f, float period = 0.0f);
  /// Wait before the first cycle (once, not per loop).
  Self& SetDelay(float seconds);
  /// `loops` cycles (-1: endless); 0 and 1 both mean one cycle.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetClock(TweenClock clock);
  /// The end value is taken as an offset from the start value.
  Self& SetRelative(bool relative = true);
  /// The duration is read as a speed (units, degrees or path length per second) when the tween starts.
  Self& SetSpeedBased(bool speedBased = true);
  /// Values are rounded to whole numbers.
  Self& SetSnapping(bool snapping = true);
  /// Off: the tween stays after completing (for Restart, Rewind, Play) until killed.
  Self& SetAutoKill(bool autoKill);
  Self& SetId(std::uint64_t id);
  Self& SetId(std::string_view name) { return SetId(TweenIdOf(name)); }
  /// Identity for kill / complete by target, and liveness: the tween is killed silently, touching
  /// nothing, once `target` is destroyed.
  Self& SetTarget(const Object& target);
  /// Identity only (no liveness): for targets that are not engine objects.
  Self& SetTargetKey(const void* key);

  /// Once, when the tween first runs (after its delay), before its first update.
  Self& OnStart(std::function<void()> fn);
  /// After every update of the value.
  Self& OnUpdate(std::function<void()> fn);
  /// At the end of every cycle, the last one included.
  Self& OnStepComplete(std::function<void()> fn);
  /// Once, when the last cycle ends (or on Complete / Kill(true)); never for endless loops that run.
  Self& OnComplete(std::function<void()> fn);
  /// When the tween is killed by call or by auto-kill; not when its target was destroyed.
  Self& OnKill(std::function<void()> fn);
  /// Path tweens: with the index of each way-point reached, in order.
  Self& OnWaypointChange(std::function<void(int)> fn);

  /// Kills the tween; with `complete`, first jumps it to its end and fires its completion.
  void Kill(bool complete = false);
  /// Jumps to the end (an endless tween to the end of its current cycle) and fires completion once.
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  /// Back to the start values; plays again from the beginning (with the delay when asked).
  void Restart(bool includeDelay = true);
  /// Back to the start values, paused.
  void Rewind();

  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] bool IsComplete() const;
  /// Time played after the delay, over all cycles so far.
  [[nodiscard]] float Elapsed() const;
  /// One cycle, or all cycles when asked (-1 for endless).
  [[nodiscard]] float Duration(bool includeLoops = false) const;
  [[nodiscard]] int CompletedLoops() const;
  [[nodiscard]] TweenRef Ref() const { return ref_; }
  [[nodiscard]] TweenSystem* System() const { return system_; }
  explicit operator bool() const { return IsActive(); }

 protected:
  TweenControl(TweenSystem* system, TweenRef ref) : system_(system), ref_(ref) {}
  TweenSystem* system_ = nullptr;
  TweenRef ref_;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// One tween or delayed call.
class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  /// Explicit start value instead of the value found when the tween starts (from -> to).
  Tween& SetStartValue(float v);
  Tween& SetStartValue(Vector2 v);
  Tween& SetStartValue(Vector3 v);
  Tween& SetStartValue(Color v);
  Tween& SetStartValue(Quaternion v);

 private:
  friend class TweenSystem;
  friend class Sequence;
  friend struct detail::TweenAccess;
  Tween(TweenSystem* system, TweenRef ref) : TweenControl(system, ref) {}
};

/// A timeline of tweens and callbacks. Build it in the frame it is made (before its first pass);
/// tweens placed in it are driven by it alone and follow its clock, pause and kill. Its default ease
/// is Linear over the whole timeline.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  /// At the end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  /// At the start of the last appended or joined item, so it runs alongside it.
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence);
  /// At `time` seconds from the timeline's start.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& Insert(float time, const Sequence& sequence);
  /// Empty time at the end; at the start (everything placed so far moves later).
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  /// A callback at the end of the timeline, or at `time`.
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, TweenRef ref) : TweenControl(system, ref) {}
  Sequence& Place(int mode, float time, TweenRef item);
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

}  // namespace engine
