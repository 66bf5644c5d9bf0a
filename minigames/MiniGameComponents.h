// Registers the component types of the mini-games that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The mini-game switch and its games, the flight's plane, the VIP drive with its shuttle queue,
/// stops and vehicles, and the bus queue's passenger.
void RegisterMiniGameComponents(engine::ComponentRegistry& registry);

}  // namespace airport
