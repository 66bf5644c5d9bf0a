// A list of the staff a manager looks after; nothing fills or reads it in the game.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace airport {

class EmployeeController;

/// Its start and FindResponsibleEmployees do nothing: managers find sleeping staff through the
/// hired list of the staff manager instead.
class WakeUpManagerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(WakeUpManagerBehaviour, "WakeUpManagerBehaviour")

 public:
  WakeUpManagerBehaviour() = default;
  WakeUpManagerBehaviour(const WakeUpManagerBehaviour& other) = default;

  void FindResponsibleEmployees() {}
  [[nodiscard]] const std::vector<engine::Handle<EmployeeController>>& ResponsibleEmployees() const {
    return _responsibleEmployees;
  }

  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_responsibleEmployees", _responsibleEmployees);
  }

 private:
  std::vector<engine::Handle<EmployeeController>> _responsibleEmployees;
};

}  // namespace airport
