// Registers the component types of the airport's flights, wings and travel that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The pilot door, the pilot and its trigger, the landing planes; gate wings and the VIP
/// building; the shutters; the travel pad and its helicopter.
void RegisterFlightComponents(engine::ComponentRegistry& registry);

}  // namespace airport
