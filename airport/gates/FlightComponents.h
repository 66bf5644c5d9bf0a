// Registers the component types of the airport's flights, wings, VIP queue and travel that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The pilot door, the pilot and its trigger, the landing planes and the pilot door's text; gate
/// wings and the VIP building; the VIP shuttle queue and (for now in their least form) the
/// shuttle stops and their vehicles; the travel pad and its helicopter; the flight's plane (its
/// speed) and the world-map airport popup.
void RegisterFlightComponents(engine::ComponentRegistry& registry);

}  // namespace airport
