// Multicast events with managed-delegate semantics: raised over a snapshot, in subscription order.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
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

/// Anything whose liveness a subscription can follow: objects, components, worlds.
template <class T>
concept EventOwner = requires(const T& owner) {
  { owner.Life() } -> std::convertible_to<std::shared_ptr<const ObjectLife>>;
};

/// Names a handler for removal together with its owner, as `-= Method` does: a member function
/// pointer, or any small trivially copyable tag. Keys of different types never match.
class HandlerKey {
 public:
  HandlerKey() = default;
  template <class K>
  requires std::is_trivially_copyable_v<K> &&(sizeof(K) <= 16) static HandlerKey Of(const K& key) {
    HandlerKey h;
    std::memcpy(h.bytes_.data(), &key, sizeof(K));
    h.type_ = &kTag<K>;
    return h;
  }
  [[nodiscard]] bool IsSet() const { return type_ != nullptr; }
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

 private:
  template <class K>
  static constexpr char kTag = 0;
  std::array<unsigned char, 16> bytes_{};
  const void* type_ = nullptr;
};

/// Raise() calls every handler subscribed when the raise began, in subscription order: a handler
/// added during a raise is not called by it; one removed during it is still called. Adding a
/// handler twice calls it twice. A handler with an owner is skipped, and dropped, once the owner is
/// destroyed. An exception from a handler ends the raise and reaches the raiser.
/// A subscription with an owner and a key can be removed by the pair, as `-= Method` does:
/// Remove takes off the last one added with that owner and key, and nothing when there is none;
/// every subscription still gets its own token.
/// Copying an event yields one without subscribers.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Connection Add(Handler fn) { return AddSlot(std::move(fn), nullptr, {}); }
  /// The handler lives at most as long as `owner`.
  template <EventOwner O>
  Connection Add(const O& owner, Handler fn) {
    return AddSlot(std::move(fn), owner.Life(), {});
  }
  /// The handler lives at most as long as `owner`; Remove(owner, key) takes it off.
  template <EventOwner O>
  Connection Add(const O& owner, HandlerKey key, Handler fn) {
    return AddSlot(std::move(fn), owner.Life(), key);
  }
  /// Calls `(owner.*method)(args...)` while `owner` lives; Remove(owner, method) takes it off.
  template <EventOwner O, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, O&, Args...> Connection Add(O& owner,
                                                                                                      M method) {
    O* self = &owner;
    return AddSlot([self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); }, owner.Life(),
                   HandlerKey::Of(method));
  }
  Connection operator+=(Handler fn) { return Add(std::move(fn)); }

  /// Takes off the last subscription added with `owner` and `key`; false when there is none.
  /// One removed during a raise is still called by that raise.
  template <EventOwner O>
  bool Remove(const O& owner, HandlerKey key) {
    return core_ && core_->RemoveLast(owner.Life().get(), key);
  }
  template <EventOwner O, class M>
  requires std::is_member_function_pointer_v<M>
  bool Remove(const O& owner, M method) { return Remove(owner, HandlerKey::Of(method)); }

  void Raise(Args... args) const {
    if (!core_ || !core_->slots) return;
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

  [[nodiscard]] bool HasSubscribers() const { return SubscriberCount() != 0; }
  [[nodiscard]] std::size_t SubscriberCount() const { return core_ && core_->slots ? core_->slots->size() : 0; }
  /// Drops every subscriber.
  void Clear() {
    if (core_) core_->slots.reset();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler fn;
    std::shared_ptr<const ObjectLife> owner;
    HandlerKey key;
  };
  using List = std::vector<Slot>;

  struct Core final : detail::EventCoreBase {
    std::shared_ptr<const List> slots;  ///< null while nothing ever subscribed or after a clear
    std::uint64_t nextId = 1;
    bool Remove(std::uint64_t id) override {
      if (!slots) return false;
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
    bool RemoveLast(const ObjectLife* owner, const HandlerKey& key) {
      if (owner == nullptr || !key.IsSet() || !slots) return false;
      for (std::size_t i = slots->size(); i-- > 0;) {
        const Slot& s = (*slots)[i];
        if (s.owner.get() == owner && s.key == key) return Remove(s.id);
      }
      return false;
    }
    void DropDead() {
      if (!slots) return;
      auto copy = std::make_shared<List>();
      for (const Slot& s : *slots)
        if (!s.owner || s.owner->alive) copy->push_back(s);
      slots = std::move(copy);
    }
  };

  Connection AddSlot(Handler fn, std::shared_ptr<const ObjectLife> owner, HandlerKey key) {
    // Most events of an object never get a handler: the core and its list come with the first one.
    if (!core_) core_ = std::make_shared<Core>();
    auto copy = core_->slots ? std::make_shared<List>(*core_->slots) : std::make_shared<List>();
    const std::uint64_t id = core_->nextId++;
    copy->push_back(Slot{id, std::move(fn), std::move(owner), key});
    core_->slots = std::move(copy);
    return Connection(core_, id);
  }

  std::shared_ptr<Core> core_;
};

/// An event held in a static: its handlers must not outlive the world that made them, so every
/// subscription names an owner (a component, an object or the world itself).
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  using Event<Args...>::Add;
  using Event<Args...>::Remove;
  Connection Add(typename Event<Args...>::Handler fn) = delete;
  Connection operator+=(typename Event<Args...>::Handler fn) = delete;
};

}  // namespace engine
