// The one place that registers the game's component types: each game folder registers its own.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport_app {

/// Every component type of the game's folders that level content may name: the airport's, the
/// characters', the economy's, the interface's, the progression's and the mini-games'.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace airport_app
