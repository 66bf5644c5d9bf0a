// A marker of the debugging tools on a member of staff; it does nothing in the game.
#pragma once

#include "engine/core/Component.h"

namespace airport {

class EmployeeDebugger final : public engine::Component {
  ENGINE_COMPONENT(EmployeeDebugger, "EmployeeDebugger")
};

}  // namespace airport
