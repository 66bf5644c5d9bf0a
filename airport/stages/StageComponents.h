// Registers the component types of the passenger stages that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Stands, standing and waiting areas and their managers, queues and their lines, the passenger
/// generator, the stage buildings and managers, the pipeline, the working ring, the baggage
/// piece, the indicators and the baggage belts.
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace airport
