/*
 * Adds the five stack types and the two piece kinds to the given registry; a further stack type
 * that content is to name must be registered here too, with its header included above.
 */
#include "characters/stacks/StackComponents.h"

#include "characters/stacks/BaggageStackBehaviour.h"
#include "characters/stacks/CoffeeBoxStackBehaviour.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/stacks/ShuttleStackBehaviour.h"
#include "characters/stacks/StoreItemStackBehaviour.h"

namespace airport {

void RegisterStackComponents(engine::ComponentRegistry& registry) {
  registry.Register<BaggageStackBehaviour>();
  registry.Register<HamburgerBoxStackBehaviour>();
  registry.Register<CoffeeBoxStackBehaviour>();
  registry.Register<StoreItemStackBehaviour>();
  registry.Register<ShuttleStackBehaviour>();
  registry.Register<StackPieceBaggageBehaviour>();
  registry.Register<StackPieceStoreItemBehaviour>();
}

}  // namespace airport
