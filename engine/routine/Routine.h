// Resumable routines: C++20 coroutines that hand back one wait per step (co_yield).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/routine/Awaitable.h"

namespace engine {

class Routine;

enum class WaitKind : std::uint8_t {
  NextFrame,
  EndOfFrame,
  ScaledSeconds,  ///< seconds of scaled game time (stands still at time scale 0)
  RealSeconds,    ///< seconds of real time
  Until,          ///< until the predicate holds
  While,          ///< while the predicate holds
  Nested,         ///< another routine, run to its end
  Operation,      ///< an awaitable operation, until done
  Custom,         ///< a game-defined wait object
};

/// What a routine waits for before its next step. Every wait lasts at least one frame.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<Routine> child;
  std::shared_ptr<Awaitable> operation;
  std::shared_ptr<CustomWait> custom;

  /// Takes `w`'s place; moves only the parts either side holds, so frame and time waits stay cheap.
  void AssignFrom(Wait&& w) noexcept {
    kind = w.kind;
    seconds = w.seconds;
    if (predicate || w.predicate) predicate = std::move(w.predicate);
    if (child || w.child) child = std::move(w.child);
    if (operation || w.operation) operation = std::move(w.operation);
    if (custom || w.custom) custom = std::move(w.custom);
  }
};

/// A frame or time wait: no payload, so yielding one costs a few stores. Converts to Wait.
struct TimedWait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  operator Wait() const {  // NOLINT: converts like the wait it names
    Wait w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
  }
};

namespace detail {
inline Wait MakeWait(WaitKind kind, double seconds = 0) {
  Wait w;
  w.kind = kind;
  w.seconds = seconds;
  return w;
}
}  // namespace detail

[[nodiscard]] inline TimedWait NextFrame() { return TimedWait{WaitKind::NextFrame, 0}; }
[[nodiscard]] inline TimedWait EndOfFrame() { return TimedWait{WaitKind::EndOfFrame, 0}; }
/// Seconds of scaled game time.
[[nodiscard]] inline TimedWait WaitForSeconds(double s) { return TimedWait{WaitKind::ScaledSeconds, s}; }
/// Seconds of real time; runs on at time scale 0.
[[nodiscard]] inline TimedWait WaitForSecondsRealtime(double s) { return TimedWait{WaitKind::RealSeconds, s}; }
/// Tested once per routine pass, first in the frame after the yield.
[[nodiscard]] inline Wait WaitUntil(std::function<bool()> p) {
  Wait w = detail::MakeWait(WaitKind::Until);
  w.predicate = std::move(p);
  return w;
}
[[nodiscard]] inline Wait WaitWhile(std::function<bool()> p) {
  Wait w = detail::MakeWait(WaitKind::While);
  w.predicate = std::move(p);
  return w;
}
[[nodiscard]] inline Wait WaitFor(std::shared_ptr<Awaitable> op) {
  Wait w = detail::MakeWait(WaitKind::Operation);
  w.operation = std::move(op);
  return w;
}
[[nodiscard]] inline Wait WaitFor(std::shared_ptr<CustomWait> c) {
  Wait w = detail::MakeWait(WaitKind::Custom);
  w.custom = std::move(c);
  return w;
}

/// A routine is stepped by MoveNext(); each step runs the body to its next co_yield (a Wait, a
/// nested Routine, an Awaitable) or to its end. Write routine functions with parameters taken by
/// value; never make a capturing lambda a coroutine.
class Routine {
 public:
  struct promise_type {
    Wait current;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::suspend_always yield_value(Wait&& w) noexcept {
      current.AssignFrom(std::move(w));
      return {};
    }
    std::suspend_always yield_value(const Wait& w) {
      Wait copy = w;
      current.AssignFrom(std::move(copy));
      return {};
    }
    std::suspend_always yield_value(TimedWait w) noexcept {
      current.kind = w.kind;
      current.seconds = w.seconds;
      if (current.predicate) current.predicate = nullptr;
      if (current.child) current.child.reset();
      if (current.operation) current.operation.reset();
      if (current.custom) current.custom.reset();
      return {};
    }
    std::suspend_always yield_value(Routine&& child);
    std::suspend_always yield_value(std::shared_ptr<Awaitable> op) noexcept {
      current = WaitFor(std::move(op));
      return {};
    }
    std::suspend_always yield_value(std::shared_ptr<CustomWait> c) noexcept {
      current = WaitFor(std::move(c));
      return {};
    }
    template <class U>
    void await_transform(U&&) = delete;  // routines yield; they do not co_await
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})), kind_(o.kind_) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
      kind_ = o.kind_;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  /// Runs the body to its next wait. False when the body has ended (or was never given).
  /// An exception thrown by the step ends the routine and is rethrown here.
  bool MoveNext();
  /// The wait handed back by the last step.
  [[nodiscard]] Wait& Current() { return h_.promise().current; }
  [[nodiscard]] bool Done() const { return !h_ || h_.done(); }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(h_); }

  /// Names the routine function that made it ("Class.Method"); routines of one function share it.
  /// `kind` must outlive the routine (a string literal).
  Routine&& WithKind(std::string_view kind) && {
    kind_ = kind;
    return std::move(*this);
  }
  [[nodiscard]] std::string_view Kind() const { return kind_; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
  std::string_view kind_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& child) {
  current = detail::MakeWait(WaitKind::Nested);
  current.child = std::make_shared<Routine>(std::move(child));
  return {};
}

}  // namespace engine
