#include "foundation/FoundationComponents.h"

#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/AsyncLoader.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

void RegisterFoundationComponents(engine::ComponentRegistry& registry) {
  registry.Register<ObjectPoolManager>();
  registry.Register<AsyncLoader>();
  registry.Register<ApplicationManager>();
  registry.Register<GeneralEngineDataUtility>();
}

}  // namespace airport
