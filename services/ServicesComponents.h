// Registers the component types of the services SDK that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The game-management controller (QorGmController, and its base QorGmControllerBase), which
/// belongs in the boot scene.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace airport
