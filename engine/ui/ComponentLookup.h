// Internal: fast lookup of a final component type on an object by its type name (no dynamic_cast).
#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"

namespace engine::ui_detail {

/// The first live component of exactly type T on `go`. T must be final, so the name decides.
template <class T>
T* FindExact(const GameObject& go) {
  static_assert(std::is_final_v<T>, "only final types are looked up by name");
  for (const auto& c : go.Components())
    if (c->TypeName() == T::kTypeName && c->IsAlive()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine::ui_detail
