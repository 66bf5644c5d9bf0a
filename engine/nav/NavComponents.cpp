// Registration of the nav components for content.
#include "engine/nav/NavComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"

namespace engine {

// Enters the navigation and spline component types in the caller's registry, one Register call per
// type, keeping no state of its own; a new component type for content needs a line here too.
void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavGrid>();
  registry.Register<PathAgent>();
  registry.Register<PathRequester>();
  registry.Register<DestinationSetter>();
  registry.Register<Spline>();
  registry.Register<SplineFollower>();
}

}  // namespace engine
