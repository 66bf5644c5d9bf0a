/*
 * Adds the vending machine manager, machine and slot classes to the component registry, by type,
 * so a new vending component needs a line here.
 */
#include "economy/vending/VendingComponents.h"

#include "economy/vending/VendingMachineController.h"
#include "economy/vending/VendingMachineManager.h"
#include "economy/vending/VendingMachineSlotController.h"

namespace airport {

void RegisterVendingComponents(engine::ComponentRegistry& registry) {
  registry.Register<VendingMachineManager>();
  registry.Register<VendingMachineController>();
  registry.Register<VendingMachineSlotController>();
}

}  // namespace airport
