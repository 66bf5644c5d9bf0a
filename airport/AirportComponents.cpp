/*
 * Fills a component registry with the airport's own types, so that content can name them.
 * Controllers, managers and region types are registered here one by one, while stages, walls and
 * flights are handed to their own functions, which receive the same registry.
 */
#include "airport/AirportComponents.h"

#include "airport/game/EnvironmentController.h"
#include "airport/game/GameController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/gates/FlightComponents.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "airport/regions/WalkableGridLayout.h"
#include "airport/stages/StageComponents.h"
#include "airport/walls/WallComponents.h"

namespace airport {

void RegisterAirportComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameController>();
  registry.Register<InGameController>();
  registry.Register<LevelBehaviour>();
  registry.Register<EnvironmentController>();
  registry.Register<EnvironmentManager>();
  registry.Register<GingerManager>();
  registry.Register<PopulationManager>();
  registry.Register<GingerZoneBehaviour>();
  registry.Register<AstarGridManager>();
  registry.Register<AstarTriggerBehaviour>();
  registry.Register<WalkableGridLayout>();
  // These three groups keep their own lists, so a new stage, wall or flight type belongs in its
  // group's function.
  RegisterStageComponents(registry);
  RegisterWallComponents(registry);
  RegisterFlightComponents(registry);
}

}  // namespace airport
