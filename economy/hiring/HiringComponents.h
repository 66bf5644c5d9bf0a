// Registers the hiring components (hire prices, the employee manager) and the reference price.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterHiringComponents(engine::ComponentRegistry& registry);

}  // namespace airport
