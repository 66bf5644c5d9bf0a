/*
 * Hands nine component types, from the pilot door to the helicopter, to the registry passed in,
 * one Register call per type. It keeps no state and touches no world object, so a further flight
 * component that content should name needs its own line here.
 */
#include "airport/gates/FlightComponents.h"

#include "airport/gates/PilotController.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/gates/PilotTrigger.h"
#include "airport/gates/PlaneLandingBehaviour.h"
#include "airport/stages/ShutterManager.h"
#include "airport/travel/HelicopterController.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "airport/wings/RegionController.h"
#include "airport/wings/VIPController.h"

namespace airport {

void RegisterFlightComponents(engine::ComponentRegistry& registry) {
  registry.Register<PilotDoorBehaviour>();
  registry.Register<PilotController>();
  registry.Register<PilotTrigger>();
  registry.Register<PlaneLandingBehaviour>();
  registry.Register<RegionController>();
  registry.Register<VIPController>();
  registry.Register<ShutterManager>();
  registry.Register<ZoneChangeTrigger>();
  registry.Register<HelicopterController>();
}

}  // namespace airport
