// Registers the component types of the passenger stages that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Stands, standing and waiting areas and their managers, queues and their lines, the passenger
/// generator, the stage buildings and managers, the pipeline, and the building parts characters
/// read (record, working ring, baggage piece, buy zone).
void RegisterStageComponents(engine::ComponentRegistry& registry);
/// Drops the stage buildings' counts and static signals (a new run in the same process).
void ResetStageStatics();

}  // namespace airport
