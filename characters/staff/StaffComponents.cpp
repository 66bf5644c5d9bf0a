/*
 * Lists the component types of staff, pilots, managers, janitors and shuttle drivers for the
 * component registry, so that content can name them. It keeps no state of its own: one call hands
 * over the whole list, type by type. That call has to come before content using these components
 * is loaded.
 */
#include "characters/staff/StaffComponents.h"

#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "characters/staff/EmployeeDebugger.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeMovementController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/PilotParts.h"
#include "characters/staff/UpgradeEmployeeController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/staff/janitor/JanitorController.h"
#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "characters/staff/manager/EmployeeManagerStationManager.h"
#include "characters/staff/manager/WakeUpManagerBehaviour.h"
#include "characters/staff/store/ShelfEmployeeController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/content/ComponentRegistry.h"

namespace airport {

// Each class is registered by its exact type, so a derived controller such as
// ShuttleDriverController needs its own line although EmployeeController is listed. A new staff
// component must be added here as well as declared.
void RegisterStaffComponents(engine::ComponentRegistry& registry) {
  registry.Register<EmployeeController>();
  registry.Register<EmployeeAnimationController>();
  registry.Register<EmployeeModelController>();
  registry.Register<EmployeeMovementController>();
  registry.Register<EmployeeStateController>();
  registry.Register<EmployeeTrigger>();
  // The pilot has animation, model, movement and state parts in this list, but no controller class
  // of its own.
  registry.Register<PilotAnimationController>();
  registry.Register<PilotModelController>();
  registry.Register<PilotMovementController>();
  registry.Register<PilotStateController>();
  registry.Register<EmployeeManagerController>();
  registry.Register<EmployeeManagerAnimationController>();
  registry.Register<EmployeeManagerModelController>();
  registry.Register<EmployeeManagerMovementController>();
  registry.Register<EmployeeManagerStateController>();
  registry.Register<EmployeeManagerTrigger>();
  registry.Register<EmployeeManagerStationBehaviour>();
  registry.Register<EmployeeManagerStationManager>();
  // Shelf staff add only a controller and a movement part; no shelf-specific animation or model
  // type is listed.
  registry.Register<ShelfEmployeeController>();
  registry.Register<ShelfEmployeeMovementController>();
  registry.Register<JanitorController>();
  registry.Register<JanitorMovementController>();
  registry.Register<JanitorAnimationController>();
  registry.Register<JanitorTrigger>();
  registry.Register<ShuttleDriverController>();
  registry.Register<ShuttleDriverMovementController>();
  registry.Register<ShuttleDriverAnimationController>();
  registry.Register<UpgradeEmployeeController>();
  // Registered although it has no behaviour, so that objects carrying the marker can still be
  // built.
  registry.Register<EmployeeDebugger>();
  registry.Register<WakeUpManagerBehaviour>();
}

}  // namespace airport
