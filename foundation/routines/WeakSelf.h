// Callbacks and routine waits that hold their object weakly: run while it lives, nothing once it is gone.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/routine/Routine.h"

namespace airport {
namespace weak_self_detail {

template <class Signature>
struct Call;
template <class C, class R, class Self, class... A>
struct Call<R (C::*)(Self, A...) const> {
  template <class T, class Fn>
  static auto Make(std::weak_ptr<T> weak, Fn fn) {
    return [weak = std::move(weak), fn = std::move(fn)](A... args) {
      if (const std::shared_ptr<T> self = weak.lock()) fn(*self, std::forward<A>(args)...);
    };
  }
};
template <class C, class R, class Self, class... A>
struct Call<R (C::*)(Self, A...)> : Call<R (C::*)(Self, A...) const> {};

}  // namespace weak_self_detail

/// A callback that runs `fn(object, args...)` while the object `weak` names lives and does
/// nothing once it is gone; it holds the object weakly, so a pending callback keeps nothing alive.
/// `fn` takes the object (T&) first, then the callback's own arguments, with a fixed parameter
/// list (not `auto`), which the returned callback takes too: overloads that differ by the
/// callback's parameters still tell it apart.
template <class T, class Fn>
[[nodiscard]] auto WhileAlive(std::weak_ptr<T> weak, Fn fn) {
  return weak_self_detail::Call<decltype(&Fn::operator())>::Make(std::move(weak), std::move(fn));
}

/// The wait of a routine that must not keep its object alive while it waits: Unheld lets go of
/// `self` at once and takes it again, null when the object went meanwhile, just before the routine
/// goes on. `co_yield Unheld(self, GmPost::Send(request)); if (!self) co_return;`
///
/// `self` must be a local of the routine (it outlives the wait). `wait` is a frame, operation,
/// predicate or custom wait and ends exactly as it would have when yielded itself; a wait on time
/// or a nested routine throws std::invalid_argument (yield those plainly).
template <class T>
class UnheldWait final : public engine::CustomWait {
 public:
  UnheldWait(std::shared_ptr<T>& self, engine::Wait wait) : self_(&self), weak_(self), wait_(std::move(wait)) {
    switch (wait_.kind) {
      case engine::WaitKind::NextFrame:
      case engine::WaitKind::Operation:
      case engine::WaitKind::Until:
      case engine::WaitKind::While:
      case engine::WaitKind::Custom: break;
      default: throw std::invalid_argument("Unheld takes frame, operation, predicate and custom waits only");
    }
    self.reset();
  }

  bool KeepWaiting() override {
    if (!Ended()) return true;
    *self_ = weak_.lock();
    return false;
  }

 private:
  bool Ended() {
    switch (wait_.kind) {
      case engine::WaitKind::Operation: return !wait_.operation || wait_.operation->IsDone();
      case engine::WaitKind::Until: return !wait_.predicate || wait_.predicate();
      case engine::WaitKind::While: return !wait_.predicate || !wait_.predicate();
      case engine::WaitKind::Custom: return !wait_.custom || !wait_.custom->KeepWaiting();
      default: return true;
    }
  }

  std::shared_ptr<T>* self_;
  std::weak_ptr<T> weak_;
  engine::Wait wait_;
};

template <class T>
[[nodiscard]] std::shared_ptr<engine::CustomWait> Unheld(std::shared_ptr<T>& self, engine::Wait wait) {
  return std::make_shared<UnheldWait<T>>(self, std::move(wait));
}

}  // namespace airport
