// Registers the restaurants' component types with the content loader.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterRestaurantComponents(engine::ComponentRegistry& registry);

}  // namespace airport
