// Registers the upgrade components: the manager, the nine controllers and the seventeen tracks.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterUpgradeComponents(engine::ComponentRegistry& registry);

}  // namespace airport
