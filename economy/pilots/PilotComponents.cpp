/*
 * Makes the pilot manager, the travel pads' manager and the world-map airports known to the
 * registry, so that level content can name them.
 */
#include "economy/pilots/PilotComponents.h"

#include "economy/airports/AirportBuyTrigger.h"
#include "economy/airports/ZoneChangeTriggerManager.h"
#include "economy/pilots/PilotManager.h"

namespace airport {

void RegisterPilotComponents(engine::ComponentRegistry& registry) {
  registry.Register<PilotManager>();
  registry.Register<ZoneChangeTriggerManager>();
  registry.Register<AirportBuyTrigger>();
}

}  // namespace airport
