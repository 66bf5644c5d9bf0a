/*
 * Makes one registry call for each of four component types and keeps no state, so it has to run on
 * a registry before content that names one of them is loaded through it.
 */
#include "services/analytics/AnalyticsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "services/analytics/DevtodevController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"

namespace airport {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<QorAnalyticsController>();
  registry.Register<QorGMAppsFlyerController>();
  registry.Register<QorvaneRevenueTrackerController>();
  registry.Register<DevtodevController>();
}

}  // namespace airport
