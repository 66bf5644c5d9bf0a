// Registers the component types of the characters that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Character parts and passengers, the path-agent manager, emojis, faces, slaps and collectibles.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace airport
