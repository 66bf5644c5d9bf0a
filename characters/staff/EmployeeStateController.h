// The state machine of staff: idle, move, and work at the assigned building.
#pragma once

#include "characters/base/CharacterStateController.h"

namespace airport {

class EmployeeController;

class EmployeeStateController final : public CharacterStateController {
  ENGINE_COMPONENT(EmployeeStateController, "EmployeeStateController")

 public:
  EmployeeStateController() = default;
  EmployeeStateController(const EmployeeStateController& other) : CharacterStateController(other) {}

  /// The employee of the same object, cached when created.
  [[nodiscard]] EmployeeController* Employee() const { return _employee; }

  void Awake() override;

 protected:
  void InitializeStates() override;

 private:
  EmployeeController* _employee = nullptr;
};

}  // namespace airport
