// Registers the component types of the progression that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The interstitial pacing and its offers, the rewarded tokens, the daily free ticket, the tutorial controller, the
/// tutorials, the mission chain and its kinds.
void RegisterProgressionComponents(engine::ComponentRegistry& registry);

}  // namespace airport
