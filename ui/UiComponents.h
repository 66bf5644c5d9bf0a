// Registers the component types of the interface that level content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The sound catalogue and its manager, every sound component, the camera manager, the
/// navigation's panel and popup managers, the fade, confetti and haptics, the palette, the heads-up display with its
/// overlays, counters, coin animators and building, profit and rewarded elements, the unlocked-area sprite, the pilot
/// door's text and the world-map airport popup.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace airport
