#include "airport/stages/StageComponents.h"

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/DummyWaitAreaTest.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "airport/stages/WaitingArea.h"
#include "airport/stages/WaitingAreaManager.h"
#include "economy/records/BuildingInformation.h"

namespace airport {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  registry.Register<StandingBehaviour>();
  registry.Register<StandingArea>();
  registry.Register<WaitingArea>();
  registry.Register<StandingAreaManager>();
  registry.Register<WaitingAreaManager>();
  registry.Register<LinePointHandler>();
  registry.Register<QueueManager>();
  registry.Register<DummyWaitAreaTest>();
  registry.Register<PassengerGenerator>();
  registry.Register<WorkingCircleBehaviour>();
  registry.Register<BuildingInformation>();
  registry.Register<BaggageBehaviour>();
}

}  // namespace airport
