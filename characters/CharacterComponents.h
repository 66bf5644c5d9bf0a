// Registers the component types of the characters that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// Character parts and passengers, the path-agent manager, emojis, faces, slaps and collectibles.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

/// Drops every subscriber of the characters' static events (the collection events of the pieces)
/// and empties the customer-bubble list.
void ResetCharacterStatics();

}  // namespace airport
