// Component registration of the services SDK.
#include "services/ServicesComponents.h"

#include "services/ads/AdComponents.h"
#include "services/analytics/AnalyticsComponents.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmControllerBase.h"

namespace airport {

// Registers the two controller types directly, then passes the same registry to the ads and
// analytics functions, so one call covers all three groups.
void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<QorGmControllerBase>();
  registry.Register<QorGmController>();
  RegisterAdComponents(registry);
  RegisterAnalyticsComponents(registry);
}

}  // namespace airport
