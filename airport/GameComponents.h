// Registers every component of the game (subsystems 4 to 9) that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Every static event and flag of the game back to process start (a new run in the same process).
void ResetGameStatics();

}  // namespace airport
