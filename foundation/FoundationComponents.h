// Registers the component types of the foundation that content may name.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

/// The object pool and the start-up components (AsyncLoader, ApplicationManager,
/// GeneralEngineDataUtility). The boot scene's slider is the UI module's (engine::RegisterUiComponents).
void RegisterFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace airport
