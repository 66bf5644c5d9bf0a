// Registration of the baggage drop point, the belt animation and the palette marker.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterBaggageComponents(engine::ComponentRegistry& registry);

}  // namespace airport
