// Registers the component types of pilots and airports that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The pilot manager, the travel pads' manager and the world-map airports.
void RegisterPilotComponents(engine::ComponentRegistry& registry);

}  // namespace airport
