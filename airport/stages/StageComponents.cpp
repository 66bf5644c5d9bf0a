/*
 * Enters the passenger stage components in the registry it is given, so that content can name
 * them. Most are registered directly, while the indicators and baggage belts come through two
 * helper functions that receive the same registry. It keeps no state of its own.
 */
#include "airport/stages/StageComponents.h"

#include "airport/baggage/BaggageBehaviour.h"
#include "airport/baggage/BaggageComponents.h"
#include "airport/buildings/CheckInController.h"
#include "airport/buildings/GateController.h"
#include "airport/buildings/ManualLiveTuneController.h"
#include "airport/buildings/WaitingBuildingController.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/indicators/IndicatorComponents.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/DummyWaitAreaTest.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "airport/stages/WaitingArea.h"
#include "airport/stages/WaitingAreaManager.h"

namespace airport {

// A new stage component needs a line here or in one of the helpers before content can name it.
// StandsPlace has no line because it is just the shared base; the concrete StandingArea and
// WaitingArea are registered instead.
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
  registry.Register<BaggageBehaviour>();
  // These two helpers add their own groups of types, so a type they register should not be
  // repeated in this list.
  RegisterIndicatorComponents(registry);
  RegisterBaggageComponents(registry);
  registry.Register<CheckInController>();
  registry.Register<SecurityController>();
  registry.Register<GateController>();
  registry.Register<WaitingBuildingController>();
  registry.Register<XRayAnimationBehaviour>();
  registry.Register<ManualLiveTuneController>();
  registry.Register<CheckInManager>();
  registry.Register<SecurityManager>();
  registry.Register<GateManager>();
  registry.Register<PipelineManager>();
}

}  // namespace airport
