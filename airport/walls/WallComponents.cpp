/*
 * Adds the sight-line trigger and the walls it fades to the caller's component registry.
 */
#include "airport/walls/WallComponents.h"

#include "airport/walls/FadeTriggerBehaviour.h"
#include "airport/walls/FadeWallBehaviour.h"

namespace airport {

void RegisterWallComponents(engine::ComponentRegistry& registry) {
  registry.Register<FadeTriggerBehaviour>();
  registry.Register<FadeWallBehaviour>();
}

}  // namespace airport
