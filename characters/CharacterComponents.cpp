#include "characters/CharacterComponents.h"

#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterStateController.h"
#include "characters/boost/RewardComponents.h"
#include "characters/buyzones/ActivationZoneBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/feedback/CustomerBubbleBehaviour.h"
#include "characters/feedback/CustomerBubbleManager.h"
#include "characters/feedback/EmojiBehaviour.h"
#include "characters/feedback/EmotionalBehaviour.h"
#include "characters/feedback/EmotionalManager.h"
#include "characters/feedback/FaceBehaviour.h"
#include "characters/feedback/SlapBehaviour.h"
#include "characters/input/InputController.h"
#include "characters/movement/AStarManager.h"
#include "characters/passengers/BusQueuePassengerParts.h"
#include "characters/passengers/PassengerAnimationController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerModelController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/passengers/PassengerStateController.h"
#include "characters/player/PlayerAnimationController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerEditorActions.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/player/PlayerStateController.h"
#include "characters/stacks/StackComponents.h"
#include "characters/stacks/TailStackBehaviour.h"
#include "characters/staff/StaffComponents.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "characters/tickets/CoffeeBoxCollectibleBehaviour.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/HamburgerBoxCollectibleBehaviour.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"

namespace airport {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharacterAnimationController>();
  registry.Register<CharacterModelController>();
  registry.Register<CharacterStateController>();
  registry.Register<AStarManager>();
  registry.Register<PassengerController>();
  registry.Register<PassengerAnimationController>();
  registry.Register<PassengerModelController>();
  registry.Register<PassengerMovementController>();
  registry.Register<PassengerStateController>();
  registry.Register<BusQueuePassengerAnimationController>();
  registry.Register<BusQueuePassengerMovementController>();
  registry.Register<BusQueuePassengerStateController>();
  registry.Register<EmojiBehaviour>();
  registry.Register<EmotionalBehaviour>();
  registry.Register<EmotionalManager>();
  registry.Register<FaceBehaviour>();
  registry.Register<SlapBehaviour>();
  registry.Register<CustomerBubbleBehaviour>();
  registry.Register<CustomerBubbleManager>();
  registry.Register<TicketCollectibleBehaviour>();
  registry.Register<BaggageCollectibleBehaviour>();
  registry.Register<HamburgerBoxCollectibleBehaviour>();
  registry.Register<CoffeeBoxCollectibleBehaviour>();
  registry.Register<StoreItemCollectibleBehaviour>();
  registry.Register<InputController>();
  registry.Register<PlayerController>();
  registry.Register<PlayerMovementController>();
  registry.Register<PlayerModelController>();
  registry.Register<PlayerAnimationController>();
  registry.Register<PlayerStateController>();
  registry.Register<PlayerGingerController>();
  registry.Register<PlayerEditorActions>();
  registry.Register<PlayerTrigger>();
  registry.Register<PassengerTrigger>();
  registry.Register<StackPieceBehaviour>();
  registry.Register<ActivationZoneBehaviour>();
  registry.Register<BuildingContainer>();
  registry.Register<AutoSaveManager>();
  registry.Register<CollectibleManager>();
  registry.Register<CollectibleBulkBehaviour>();
  registry.Register<TicketStackBehaviour>();
  RegisterRewardComponents(registry);
  RegisterStaffComponents(registry);
  RegisterStackComponents(registry);
}

}  // namespace airport
