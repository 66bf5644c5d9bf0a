// The tween library of a world: makes tweens, sequences and delayed calls and advances them.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class World;

namespace detail {
struct TweenHot;
struct TweenCold;
struct TweenAccess;
}  // namespace detail

/// Settings of the tween system; adjust the defaults.
struct TweenSystemDef {
  /// Slots made up front; exceeding them grows the pools with one warning each time.
  int tweenCapacity = 200;
  int sequenceCapacity = 50;
  /// Ease of tweens that name none (sequences default to Linear).
  Ease defaultEase = kDefaultEase;
  bool defaultAutoKill = true;
};

/// How a value type is carried by generic tweens (up to four float channels).
template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
  static constexpr int kSize = 1;
  static void Pack(float v, float* out) { out[0] = v; }
  static float Unpack(const float* in) { return in[0]; }
};
/// Integers tween as floats and are rounded to the nearest whole number when set.
template <>
struct TweenValueTraits<int> {
  static constexpr int kSize = 1;
  static void Pack(int v, float* out) { out[0] = static_cast<float>(v); }
  static int Unpack(const float* in) { return static_cast<int>(std::lround(in[0])); }
};
template <>
struct TweenValueTraits<Vector2> {
  static constexpr int kSize = 2;
  static void Pack(Vector2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
  }
  static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValueTraits<Vector3> {
  static constexpr int kSize = 3;
  static void Pack(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValueTraits<Color> {
  static constexpr int kSize = 4;
  static void Pack(Color v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
  }
  static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

/// Add it to the world before the physics system (World::AddSystem<TweenSystem>(world)) so that
/// physics-step tweens run before the trigger pass.
///
/// Timing rules:
/// - A tween's clock starts when it is made: each pass adds its clock's time since the previous pass
///   (since creation for the first), so a tween made during a frame's Update gets 0 in that frame's
///   pass. Scaled and real-time tweens advance after the routine pass; physics-step tweens in each
///   physics step, after the components' FixedUpdate.
/// - A tween starts (start values read, OnStart) at the first pass that reaches the end of its delay,
///   and completes at the first pass whose time reaches delay + duration x loops.
/// - Tweens made inside a callback do not advance in the pass that made them.
/// - A tween whose target was destroyed is killed at its next pass without callbacks.
/// - Callbacks may make, kill and complete tweens; an exception from a callback is logged and the
///   pass goes on.
/// No heap allocation happens in a pass while the pools have room, except what callbacks do.
class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(World& world, TweenSystemDef def = {});
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The world's tween system; adds one when the world has none yet.
  static TweenSystem& Of(World& world);

  /// Makes room for this many live tweens and sequences (pools grow beyond, with a warning).
  void SetCapacity(int tweens, int sequences);
  [[nodiscard]] int TweenCapacity() const { return tweenCapacity_; }
  [[nodiscard]] int SequenceCapacity() const { return sequenceCapacity_; }
  [[nodiscard]] Ease DefaultEase() const { return def_.defaultEase; }

  /// Tweens any value through a getter and a setter (colours, alpha, fill, camera sizes, speeds).
  /// Give a target so that the tween dies with it and can be killed by it.
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
           float duration) {
    return ToImpl<T>(nullptr, std::move(getter), std::move(setter), end, duration);
  }
  template <class T>
  Tween To(const Object& target, std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return ToImpl<T>(&target, std::move(getter), std::move(setter), end, duration);
  }
  /// Calls `fn` after `delay` seconds of `clock` (real time unless asked). Killable and, with
  /// auto-kill off, restartable like any tween.
  Tween DelayedCall(float delay, std::function<void()> fn, TweenClock clock = TweenClock::Real);
  /// An empty sequence; fill it in the same frame.
  Sequence NewSequence();

  /// Operations on every live top-level tween and sequence (not on tweens placed in sequences) whose
  /// target is `target`. They return how many were affected.
  int KillTarget(const void* target, bool complete = false);
  int CompleteTarget(const void* target);
  int PauseTarget(const void* target);
  int PlayTarget(const void* target);
  [[nodiscard]] bool IsTweeningTarget(const void* target, bool onlyPlaying = false) const;
  template <class T>
  requires(!std::is_pointer_v<T>) int Kill(const T& target, bool complete = false) {
    return KillTarget(&target, complete);
  }
  template <class T>
  requires(!std::is_pointer_v<T>) int Complete(const T& target) { return CompleteTarget(&target); }
  template <class T>
  requires(!std::is_pointer_v<T>) [[nodiscard]] bool IsTweening(const T& target, bool onlyPlaying = false) const {
    return IsTweeningTarget(&target, onlyPlaying);
  }
  int KillById(std::uint64_t id, bool complete = false);
  int KillById(std::string_view name, bool complete = false) { return KillById(TweenIdOf(name), complete); }
  /// Kills every live tween, sequence and pending delayed call; those made afterwards (also in an
  /// OnComplete fired by `complete`) are spared.
  int KillAll(bool complete = false);
  int CompleteAll();

  [[nodiscard]] int ActiveTweens() const { return liveTweens_; }
  [[nodiscard]] int ActiveSequences() const { return liveSequences_; }

  void OnFixedStep(World& world) override;
  void OnAfterRoutines(World& world) override;

 private:
  template <class>
  friend class TweenControl;
  friend class Tween;
  friend class Sequence;
  friend struct detail::TweenAccess;
  using Getter = std::function<void(float*)>;
  using Setter = std::function<void(const float*)>;

  template <class T>
  Tween ToImpl(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    using Tr = TweenValueTraits<T>;
    float e[4] = {};
    Tr::Pack(end, e);
    Getter g = [fn = std::move(getter)](float* out) { Tr::Pack(fn(), out); };
    Setter s = [fn = std::move(setter)](const float* in) { fn(Tr::Unpack(in)); };
    return Tween(this, MakeGeneric(Tr::kSize, std::move(g), std::move(s), e, duration, target));
  }
  TweenRef MakeGeneric(int size, Getter getter, Setter setter, const float* end, float duration, const Object* target);

  // Slots.
  std::uint32_t Allocate(bool sequence);
  void Release(std::uint32_t i);
  [[nodiscard]] detail::TweenHot& H(std::uint32_t i) const;
  [[nodiscard]] detail::TweenCold& C(std::uint32_t i) const;
  /// The slot of a live (not killed) ref, or -1.
  [[nodiscard]] std::int64_t Find(TweenRef ref) const;
  [[nodiscard]] double Now(TweenClock clock) const;
  /// Counts the tween's time from now on `clock` (made, restarted, re-clocked).
  void Clock(std::uint32_t i, TweenClock clock);

  // Timeline.
  void Pass(bool fixed);
  /// The common update: forward inside the current cycle, no callbacks. False: take Advance.
  bool QuickStep(std::uint32_t i, detail::TweenHot& h, double dt);
  bool QuickNested(detail::TweenHot& h, double elapsed);
  bool QuickApply(detail::TweenHot& h, double frac);
  void Compact();
  void CompactList(std::vector<detail::TweenHot*>& list, bool fixed);
  /// Calls fn(slot) once for every live top-level slot, frame list first, in creation order;
  /// slots made by fn are not visited.
  template <class Fn>
  void ForEachLive(Fn&& fn);
  void Advance(std::uint32_t i, double dt);
  void Goto(std::uint32_t i, double elapsed, bool fire);
  /// The common case of an update: forward within the current cycle. False when Goto must run.
  bool FastForward(std::uint32_t i, double elapsed, bool fire);
  void Start(std::uint32_t i);
  void ApplyAt(std::uint32_t i, detail::TweenHot& h, std::int64_t cycle, double frac, bool fire);
  void ApplyRare(std::uint32_t i, detail::TweenHot& h, float t, float e, bool fire);
  /// Samples the way-points from the current position; returns the path's length.
  float StartPath(std::uint32_t i, bool relative, bool local);
  void ApplyPath(std::uint32_t i, detail::TweenHot& h, float e, bool fire);
  void SeqGotoLocal(std::uint32_t i, double target, bool fire);
  void SeqStep(std::uint32_t i, double from, double to, bool fire);
  /// Generation and epoch of a slot; a callback that kills, restarts or rewinds the tween changes it.
  [[nodiscard]] std::uint64_t Stamp(std::uint32_t i) const;
  [[nodiscard]] bool Interrupted(std::uint32_t i, std::uint64_t stamp) const { return Stamp(i) != stamp; }

  // Control.
  void CompleteSlot(std::uint32_t i);
  void KillSlot(std::uint32_t i, bool complete, bool fireKill);
  void KillNested(std::uint32_t i);
  void RestartSlot(std::uint32_t i, bool includeDelay);
  void RewindSlot(std::uint32_t i);
  template <class Fn>
  int ForTarget(const void* target, Fn&& fn);

  void Invoke(const std::function<void()>& fn);
  void InvokeIndex(const std::function<void(int)>& fn, int index);

  World& world_;
  TweenSystemDef def_;
  int tweenCapacity_ = 0;
  int sequenceCapacity_ = 0;
  int liveTweens_ = 0;
  int liveSequences_ = 0;
  std::uint32_t slotCount_ = 0;
  std::vector<std::unique_ptr<detail::TweenHot[]>> hotChunks_;
  std::vector<std::unique_ptr<detail::TweenCold[]>> coldChunks_;
  std::vector<std::uint32_t> free_;
  /// Top-level tweens and sequences in creation order: scaled and real-time ones, physics-step ones.
  /// A slot whose clock changed may linger in the other list until compaction; it is skipped there.
  std::vector<detail::TweenHot*> frameList_;
  std::vector<detail::TweenHot*> fixedList_;
  std::uint64_t serial_ = 0;
  double lastPass_[3] = {0, 0, 0};  ///< clock reading at the previous pass, per TweenClock
  bool compactPending_ = false;
};

}  // namespace engine
