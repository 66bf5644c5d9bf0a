// Process-wide reset of static state: every class holding statics registers one reset hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using StaticResetHook = void (*)();

/// Registers `hook` under `name` once: registering the same hook again does nothing. Returns
/// true, so that a static can be initialised with it (see ENGINE_STATIC_RESET). Main thread only.
bool RegisterStaticReset(std::string_view name, StaticResetHook hook);

/// Runs every registered hook in registration order (a hook registered while they run runs
/// too). Test worlds call it when made and when gone; a process run calls it never.
void ResetAllStatics();

/// Names of the registered hooks, in registration order.
[[nodiscard]] std::vector<std::string> RegisteredStaticResets();

}  // namespace engine

/// Inside the body of a class with static state: registers its static `void Fn()` that resets it
/// when the program starts (any translation unit including the class does it). Put it last in the
/// class; it leaves the access at private.
#define ENGINE_STATIC_RESET(Type, Fn)                                      \
 private:                                                                  \
  [[maybe_unused]] static inline const bool engineStaticResetRegistered_ = \
      ::engine::RegisterStaticReset(#Type, &Type::Fn)
