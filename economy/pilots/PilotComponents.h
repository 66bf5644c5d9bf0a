// Registers the component types of pilots and airports that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The pilot manager and the travel pads' manager.
void RegisterPilotComponents(engine::ComponentRegistry& registry);

}  // namespace airport
