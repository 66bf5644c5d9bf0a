#include "economy/EconomyComponents.h"

#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketStackBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/HiringComponents.h"
#include "economy/pilots/PilotComponents.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/restaurants/RestaurantComponents.h"
#include "economy/stores/StoreComponents.h"
#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeComponents.h"
#include "economy/upgrades/UpgradeManager.h"
#include "economy/upgradezones/UpgradeZoneComponents.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "economy/vending/VendingComponents.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
  registry.Register<AutoSaveManager>();
  registry.Register<CollectibleManager>();
  registry.Register<CollectibleBulkBehaviour>();
  registry.Register<TicketStackBehaviour>();
  registry.Register<AirportDataRecorder>();
  RegisterUpgradeComponents(registry);
  RegisterPilotComponents(registry);
  RegisterStoreComponents(registry);
  RegisterVendingComponents(registry);
  RegisterHiringComponents(registry);
  RegisterUpgradeZoneComponents(registry);
  RegisterRestaurantComponents(registry);
}

void ResetEconomyStatics() {
  AutoSaveManager::ResetStatics();
  CollectibleManager::ResetStatics();
  TicketStackBehaviour::TicketAnimationEnded.Clear();
  QuestPropagation::ResetStatics();
  UpgradeBase::ResetStatics();
  UpgradeManager::ResetStatics();
  EmployeeManager::ResetStatics();
  UpgradeZoneDoorTrigger::ResetStatics();
}

}  // namespace airport
