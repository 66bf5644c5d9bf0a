// The player's hamburger-box stack (from the supply truck to the restaurant inventory).
#pragma once

#include "characters/stacks/TailStackBehaviour.h"

namespace airport {

/// The base stack under its own name; nothing of its own.
class HamburgerBoxStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(HamburgerBoxStackBehaviour, "HamburgerBoxStackBehaviour")
};

}  // namespace airport
