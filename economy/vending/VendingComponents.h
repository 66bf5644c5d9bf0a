// Registers the vending machines' components: the managers, the machines and their item slots.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterVendingComponents(engine::ComponentRegistry& registry);

}  // namespace airport
