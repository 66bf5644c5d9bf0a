// Registers the staff and store upgrade zones, their triggers and the staff rooms' doors.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterUpgradeZoneComponents(engine::ComponentRegistry& registry);

}  // namespace airport
