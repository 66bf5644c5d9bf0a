/*
 * Adds the baggage drop point and the conveyor belt animation to the component registry that level
 * content draws on.
 */
#include "airport/baggage/BaggageComponents.h"

#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "airport/baggage/ConveyorBeltAnimationController.h"

namespace airport {

void RegisterBaggageComponents(engine::ComponentRegistry& registry) {
  registry.Register<BaggageDropPointBehaviour>();
  registry.Register<ConveyorBeltAnimationController>();
}

}  // namespace airport
