// Registers the stores' components: managers, shelves, cash desks, customers, stock and setup.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterStoreComponents(engine::ComponentRegistry& registry);

}  // namespace airport
