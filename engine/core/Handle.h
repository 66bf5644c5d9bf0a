// Weak handles to objects and components: they read as none once the target is destroyed.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// Type-erased part of a handle; lets field visitors read and remap references of any type.
class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(Object* target) { Reset(target); }

  [[nodiscard]] Object* RawGet() const { return life_ && life_->alive ? ptr_ : nullptr; }
  /// The target pointer even when it is gone (for identity maps while copying); never dereference.
  [[nodiscard]] Object* RawPointer() const { return ptr_; }
  void Reset(Object* target) {
    ptr_ = target;
    life_ = target ? target->Life() : nullptr;
  }

 protected:
  Object* ptr_ = nullptr;
  std::shared_ptr<const ObjectLife> life_;
};

/// Holds a T across frames. `Get()` is null once T is destroyed; `==` nullptr then holds.
template <class T>
class Handle : public HandleBase {
 public:
  using Target = T;
  Handle() = default;
  Handle(std::nullptr_t) {}                   // NOLINT: a handle converts from nullptr like a pointer
  Handle(T* target) : HandleBase(target) {}   // NOLINT
  Handle(T& target) : HandleBase(&target) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : HandleBase(static_cast<T*>(other.Get())) {}  // NOLINT

  [[nodiscard]] T* Get() const { return static_cast<T*>(RawGet()); }
  T* operator->() const {
    T* p = Get();
    assert(p && "access through a handle whose target is destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return RawGet() != nullptr; }

  friend bool operator==(const Handle& a, std::nullptr_t) { return a.RawGet() == nullptr; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
