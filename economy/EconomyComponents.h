// Registers the component types of the economy that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The airport and building records, upgrades, pilots, stores, vending machines, hiring,
/// upgrade zones and restaurants.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace airport
