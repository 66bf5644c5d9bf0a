// Registers the component types of places and queues (and the generator's points) that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Stands, standing and waiting areas and their managers, queues and their lines, the passenger
/// generator, and the building parts characters read (record, working ring, baggage piece).
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace airport
