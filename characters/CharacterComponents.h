// Registers the component types of the characters that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Character parts, the player and passengers, the path-agent manager, emojis, faces, slaps,
/// collectibles, buy zones, the balance and auto-save, the collect manager, ticket piles and the
/// ticket stack, rewards, staff and stacks.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace airport
