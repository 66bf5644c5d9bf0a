// Registers the carried stacks' component types that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The item stacks (baggage, boxes, goods, shuttle load) and their piece kinds.
void RegisterStackComponents(engine::ComponentRegistry& registry);

}  // namespace airport
