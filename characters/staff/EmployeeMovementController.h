// The path-following movement part of stage staff.
#pragma once

#include "characters/movement/AIMovementController.h"

namespace airport {

class EmployeeMovementController final : public AIMovementController {
  ENGINE_COMPONENT(EmployeeMovementController, "EmployeeMovementController")

 public:
  EmployeeMovementController() = default;
  EmployeeMovementController(const EmployeeMovementController& other) = default;
};

}  // namespace airport
