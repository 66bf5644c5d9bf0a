// Registers the fading walls' component types.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterWallComponents(engine::ComponentRegistry& registry);

}  // namespace airport
