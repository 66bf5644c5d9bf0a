// Registers the component types of the progression that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The interstitial pacing, the rewarded tokens, the tutorial controller and the tutorials.
void RegisterProgressionComponents(engine::ComponentRegistry& registry);

}  // namespace airport
