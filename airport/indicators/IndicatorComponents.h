// Registration of the objective arrows and the area-unlock report.
#pragma once

#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterIndicatorComponents(engine::ComponentRegistry& registry);

}  // namespace airport
