#include "airport/baggage/BaggageComponents.h"

#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "airport/baggage/ConveyorBeltAnimationController.h"
#include "ui/feedback/Palette.h"

namespace airport {

void RegisterBaggageComponents(engine::ComponentRegistry& registry) {
  registry.Register<BaggageDropPointBehaviour>();
  registry.Register<ConveyorBeltAnimationController>();
  registry.Register<Palette>();
}

}  // namespace airport
