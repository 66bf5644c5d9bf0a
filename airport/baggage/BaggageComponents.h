// Registration of the baggage drop point and the belt animation.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterBaggageComponents(engine::ComponentRegistry& registry);

}  // namespace airport
