// The player's coffee-box stack (from the supply truck to the restaurant inventory).
#pragma once

#include "characters/stacks/TailStackBehaviour.h"

namespace airport {

/// The base stack under its own name; nothing of its own.
class CoffeeBoxStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(CoffeeBoxStackBehaviour, "CoffeeBoxStackBehaviour")
};

}  // namespace airport
