#include "characters/staff/StaffComponents.h"

#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/PilotParts.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/content/ComponentRegistry.h"

namespace airport {

void RegisterStaffComponents(engine::ComponentRegistry& registry) {
  registry.Register<EmployeeController>();
  registry.Register<EmployeeAnimationController>();
  registry.Register<EmployeeModelController>();
  registry.Register<EmployeeMovementController>();
  registry.Register<EmployeeStateController>();
  registry.Register<EmployeeTrigger>();
  registry.Register<PilotAnimationController>();
  registry.Register<PilotModelController>();
  registry.Register<PilotMovementController>();
  registry.Register<PilotStateController>();
}

}  // namespace airport
