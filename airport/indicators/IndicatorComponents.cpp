/*
 * Hands the given registry the two arrow component types and the area-unlock reporter, one
 * Register call per type, and keeps no state of its own.
 */
#include "airport/indicators/IndicatorComponents.h"

#include "airport/indicators/AreaUnlockEventBehaviour.h"
#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"

namespace airport {

void RegisterIndicatorComponents(engine::ComponentRegistry& registry) {
  registry.Register<VerticalIndicatorBehaviour>();
  registry.Register<HorizontalIndicatorBehaviour>();
  registry.Register<AreaUnlockEventBehaviour>();
}

}  // namespace airport
