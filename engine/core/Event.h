// Multicast events with managed-delegate semantics: raised over a snapshot, in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct EventCoreBase {
  virtual ~EventCoreBase() = default;
  virtual bool Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// Token of one subscription. Disconnect() takes exactly that subscription off; it is safe after
/// the event itself is gone. Copyable; all copies name the same subscription.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  /// Returns true when the subscription was still there.
  bool Disconnect() {
    auto core = core_.lock();
    core_.reset();
    return core && core->Remove(id_);
  }
  [[nodiscard]] bool IsValid() const { return !core_.expired() && id_ != 0; }

 private:
  std::weak_ptr<detail::EventCoreBase> core_;
  std::uint64_t id_ = 0;
};

/// A connection that disconnects when it goes out of scope (or is reassigned). A copy is empty, so
/// a copied component never shares (or cuts) the original's subscriptions.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) {}
  ScopedConnection& operator=(const ScopedConnection& o) {
    if (this != &o) c_.Disconnect();
    return *this;
  }
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

/// Raise() calls every handler subscribed when the raise began, in subscription order: a handler
/// added during a raise is not called by it; one removed during it is still called. Adding a
/// handler twice calls it twice. A handler with an owner is skipped, and dropped, once the owner is
/// destroyed. An exception from a handler ends the raise and reaches the raiser.
/// Copying an event yields one without subscribers.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

  Connection Add(Handler fn) { return AddSlot(std::move(fn), nullptr); }
  /// The handler lives at most as long as `owner`.
  Connection Add(const Object& owner, Handler fn) { return AddSlot(std::move(fn), owner.Life()); }
  Connection operator+=(Handler fn) { return Add(std::move(fn)); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = core_->slots;
    bool sawDead = false;
    for (const Slot& s : *snapshot) {
      if (s.owner && !s.owner->alive) {
        sawDead = true;
        continue;
      }
      s.fn(args...);
    }
    if (sawDead) core_->DropDead();
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  [[nodiscard]] bool HasSubscribers() const { return !core_->slots->empty(); }
  [[nodiscard]] std::size_t SubscriberCount() const { return core_->slots->size(); }
  /// Drops every subscriber.
  void Clear() { core_->slots = std::make_shared<const List>(); }

 private:
  struct Slot {
    std::uint64_t id;
    Handler fn;
    std::shared_ptr<const ObjectLife> owner;
  };
  using List = std::vector<Slot>;

  struct Core final : detail::EventCoreBase {
    std::shared_ptr<const List> slots = std::make_shared<const List>();
    std::uint64_t nextId = 1;
    bool Remove(std::uint64_t id) override {
      for (std::size_t i = 0; i < slots->size(); ++i) {
        if ((*slots)[i].id == id) {
          auto copy = std::make_shared<List>(*slots);
          copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
          slots = std::move(copy);
          return true;
        }
      }
      return false;
    }
    void DropDead() {
      auto copy = std::make_shared<List>();
      for (const Slot& s : *slots)
        if (!s.owner || s.owner->alive) copy->push_back(s);
      slots = std::move(copy);
    }
  };

  Connection AddSlot(Handler fn, std::shared_ptr<const ObjectLife> owner) {
    auto copy = std::make_shared<List>(*core_->slots);
    const std::uint64_t id = core_->nextId++;
    copy->push_back(Slot{id, std::move(fn), std::move(owner)});
    core_->slots = std::move(copy);
    return Connection(core_, id);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine
