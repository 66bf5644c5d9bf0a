// Registers the path-finding and spline components with a content component registry.
#pragma once

namespace engine {

class ComponentRegistry;

/// NavGrid, PathAgent, PathRequester, DestinationSetter, Spline, SplineFollower.
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
