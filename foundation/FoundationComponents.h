// Registers the component types of the foundation that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The object pool, the start-up components (AsyncLoader, ApplicationManager,
/// GeneralEngineDataUtility) and the small UI components (CanvasLookAt, RaycastPreventer,
/// TextAnimationUtility, UIScaleUtility, DestroyRenderer). The boot scene's slider is the UI module's
/// (engine::RegisterUiComponents).
void RegisterFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace airport
