// Registers the economy's components (tickets, piles, balance, airport records) and resets its statics.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The balance and auto-save, the collect manager, ticket piles, the ticket stack, the airport records.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

/// The balance, ticket value, profit flag, their events and the mission signals back to process start.
void ResetEconomyStatics();

}  // namespace airport
