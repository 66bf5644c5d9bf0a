// The VIP shuttle's load: one piece per passenger aboard.
#pragma once

#include "characters/stacks/TailStackBehaviour.h"

namespace airport {

/// The base stack under its own name; nothing of its own.
class ShuttleStackBehaviour final : public TailStackBehaviour {
  ENGINE_COMPONENT(ShuttleStackBehaviour, "ShuttleStackBehaviour")
};

}  // namespace airport
