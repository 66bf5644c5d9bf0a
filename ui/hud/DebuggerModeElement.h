// An empty marker on a heads-up display object for developer tools to find.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class DebuggerModeElement final : public engine::Component {
  ENGINE_COMPONENT(DebuggerModeElement, "DebuggerModeElement")
};

}  // namespace airport
