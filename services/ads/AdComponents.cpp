/*
 * Adds the two ad component types to the registry that RegisterServicesComponents passes in,
 * keeping their headers out of that caller.
 */
#include "services/ads/AdComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"

namespace airport {

void RegisterAdComponents(engine::ComponentRegistry& registry) {
  registry.Register<QorAd>();
  registry.Register<QorAdController>();
}

}  // namespace airport
