// Registers the ads components that content may name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace airport {

/// QorAd and QorAdController (placed on one object, QorAd first).
void RegisterAdComponents(engine::ComponentRegistry& registry);

}  // namespace airport
