// Registers the staff upgrade zones, their triggers and doors.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterUpgradeZoneComponents(engine::ComponentRegistry& registry);

}  // namespace airport
