// Registers the component types of the airport that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The game and level controllers, the environment and population, the walkable regions and
/// their zones, the passenger stages, the walls, and the flights, wings and travel.
void RegisterAirportComponents(engine::ComponentRegistry& registry);

}  // namespace airport
