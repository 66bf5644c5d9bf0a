// Registration of the player's reward features: the profit boost, the tip box and offline income.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterRewardComponents(engine::ComponentRegistry& registry);

}  // namespace airport
