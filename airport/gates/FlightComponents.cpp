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
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VipBuildingsManager.h"
#include "ui/popups/BuyAirportPopup.h"
#include "ui/world/PilotDoorUIElement.h"

namespace airport {

void RegisterFlightComponents(engine::ComponentRegistry& registry) {
  registry.Register<PilotDoorBehaviour>();
  registry.Register<PilotController>();
  registry.Register<PilotTrigger>();
  registry.Register<PlaneLandingBehaviour>();
  registry.Register<PilotDoorUIElement>();
  registry.Register<RegionController>();
  registry.Register<VIPController>();
  registry.Register<ShutterManager>();
  registry.Register<ShuttleController>();
  registry.Register<ShuttleBehaviour>();
  registry.Register<VipBuildingsManager>();
  registry.Register<ZoneChangeTrigger>();
  registry.Register<HelicopterController>();
  registry.Register<PlaneMotionBehaviour>();
  registry.Register<BuyAirportPopup>();
}

}  // namespace airport
