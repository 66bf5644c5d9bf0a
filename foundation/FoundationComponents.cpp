/*
 * Enters the foundation's component types into the registry it is given, with one Register call a
 * type and no state of its own. A new foundation component that should be registered along with
 * these needs its include and its own call here.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/AsyncLoader.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "foundation/uihelpers/CanvasLookAt.h"
#include "foundation/uihelpers/DestroyRenderer.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "foundation/uihelpers/TextAnimationUtility.h"
#include "foundation/uihelpers/UIScaleUtility.h"

namespace airport {

void RegisterFoundationComponents(engine::ComponentRegistry& registry) {
  registry.Register<ObjectPoolManager>();
  registry.Register<AsyncLoader>();
  registry.Register<ApplicationManager>();
  registry.Register<GeneralEngineDataUtility>();
  registry.Register<CanvasLookAt>();
  registry.Register<RaycastPreventer>();
  registry.Register<TextAnimationUtility>();
  registry.Register<UIScaleUtility>();
  registry.Register<DestroyRenderer>();
}

}  // namespace airport
