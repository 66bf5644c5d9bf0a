/*
 * Hands the mini-games' component types to a registry, one Register call per type. The calls pass
 * a type and no other data, and the function keeps no state of its own, so the caller's registry
 * holds the whole result. The types come from four folders: switching, flight, vip and ragdoll.
 * The list below is grouped roughly in that order, while the includes are sorted by path, so the
 * two do not line up.
 */
#include "minigames/MiniGameComponents.h"

#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/AirportOriginTrigger.h"
#include "minigames/flight/CloudGenerationController.h"
#include "minigames/flight/CloudTrigger.h"
#include "minigames/flight/DirectionalLightManager.h"
#include "minigames/flight/DropOffPointBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/DropOffTrigger.h"
#include "minigames/flight/LandingPathTrigger.h"
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/flight/PlaneTrigger.h"
#include "minigames/ragdoll/BusQueuePassengerController.h"
#include "minigames/ragdoll/EnvironmentBusController.h"
#include "minigames/ragdoll/RagdollBusBehaviours.h"
#include "minigames/ragdoll/RagdollBusController.h"
#include "minigames/ragdoll/RagdollBusEmployeController.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerEmojiesBehaviour.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/RagdollPassengerIndicatorController.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/ragdoll/TextBubbleBehaviour.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/ragdoll/VehicleSuspensionBehaviour.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/FlightMiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "minigames/vip/HouseBehaviour.h"
#include "minigames/vip/HouseTrigger.h"
#include "minigames/vip/InteractableShuttleTrigger.h"
#include "minigames/vip/RoadBehaviour.h"
#include "minigames/vip/RoadObstacleBehaviour.h"
#include "minigames/vip/RoadSpawnBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/ShuttleDriveZoneTrigger.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "minigames/vip/VipBuildingsManager.h"
#include "minigames/vip/VipDoorBehaviour.h"

namespace airport {

// To make another mini-game component available to content, include its header above and add a
// Register line here; including the header alone registers nothing. Each type is listed once, so
// look for an existing line before adding one.
void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<MiniGameController>();
  registry.Register<AirportMiniGame>();
  registry.Register<FlightMiniGame>();
  registry.Register<RagdollMiniGame>();
  // Declared in the vip folder but listed with the switching types, so it is absent from the vip
  // group further down.
  registry.Register<VIPMiniGameManager>();
  // Start of the flight group, which runs to DirectionalLightManager and covers each flight header
  // included above.
  registry.Register<PlaneMotionBehaviour>();
  registry.Register<PlaneHorizontalIndicatorBehaviour>();
  registry.Register<DropOffPointBehaviour>();
  registry.Register<AirportOriginBehaviour>();
  registry.Register<DropOffPointManager>();
  registry.Register<PlaneTrigger>();
  registry.Register<DropOffTrigger>();
  registry.Register<AirportOriginTrigger>();
  registry.Register<LandingPathTrigger>();
  registry.Register<CloudGenerationController>();
  registry.Register<CloudTrigger>();
  registry.Register<DirectionalLightManager>();
  // Start of the vip group, which runs to ShutterBehaviour. Together with VIPMiniGameManager
  // above, it covers each vip header included.
  registry.Register<ShuttleController>();
  registry.Register<ShuttleBehaviour>();
  registry.Register<VipBuildingsManager>();
  registry.Register<InteractableShuttleTrigger>();
  registry.Register<ShuttleDriveZoneTrigger>();
  registry.Register<RoadBehaviour>();
  registry.Register<RoadObstacleBehaviour>();
  registry.Register<RoadSpawnBehaviour>();
  registry.Register<HouseBehaviour>();
  registry.Register<HouseTrigger>();
  registry.Register<VipDoorBehaviour>();
  // No include above bears this type's name: its declaration arrives through one of the other
  // headers, so removing an include that looks unneeded can break this line.
  registry.Register<ShutterBehaviour>();
  // Start of the ragdoll group, which runs to the end of the list. It holds the passenger, bus,
  // seat and vehicle types together, since they share one folder.
  registry.Register<BusQueuePassengerController>();
  registry.Register<RagdollBusBehaviours>();
  registry.Register<RagdollBusController>();
  registry.Register<RagdollBusEmployeController>();
  registry.Register<VehicleSeatBehaviour>();
  registry.Register<VehicleSeatManager>();
  registry.Register<RagdollPassengerController>();
  registry.Register<RagdollPassengerGenerator>();
  registry.Register<RagdollMiniGameManager>();
  registry.Register<TextBubbleBehaviour>();
  registry.Register<VehicleEnvironmentManager>();
  registry.Register<RagdollVehicleMovementBehaviour>();
  registry.Register<VehicleSuspensionBehaviour>();
  registry.Register<RagdollPassengerIndicatorController>();
  registry.Register<RagdollPassengerEmojiesBehaviour>();
  registry.Register<EnvironmentBusController>();
}

}  // namespace airport
