// Registers the analytics, attribution and revenue components that content may name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace airport {

/// QorAnalyticsController, QorGMAppsFlyerController, QorvaneRevenueTrackerController and
/// DevtodevController.
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace airport
