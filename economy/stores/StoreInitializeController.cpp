/*
 * Swaps the store area against the plain floor and gates from one yes-or-no answer. Awake applies
 * it to the scene objects; Start asks again and passes the answer to the walkable grid, so the two
 * match as long as the switches and the airport stay the same in between.
 */
#include "economy/stores/StoreInitializeController.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/regions/AstarGridManager.h"
#include "engine/core/FieldVisitor.h"
#include "playerdata/GameConfig.h"

namespace airport {

bool StoreInitializeController::AreStoresPresent() {
  if (!GameConfig::StoreEnabled() && !GameConfig::NewAirportsEnabled()) return false;
  const EnvironmentController* environment = EnvironmentController::Instance();
  // A missing environment counts as an airport without stores.
  return environment != nullptr && environment->HasMechanic(EnvironmentMechanics::Store);
}

void StoreInitializeController::Awake() {
  const bool present = AreStoresPresent();
  if (engine::GameObject* region = _defaultRegion.Get()) region->SetActive(!present);
  if (engine::GameObject* container = _storeContainer.Get()) container->SetActive(present);
  for (const auto& h : _gates) {
    engine::GameObject* gate = h.Get();
    if (gate == nullptr) continue;
    gate->SetActive(!present);
    // IsInUse follows the gate's visibility, so a hidden gate's building is not left marked as in
    // use.
    if (BuildingControllerBase* building = gate->GetComponent<BuildingControllerBase>()) building->IsInUse = !present;
  }
}

void StoreInitializeController::Start() {
  if (AstarGridManager* grid = AstarGridManager::Instance())
    grid->ToggleRegion(RegionTag::Unlockable2, AreStoresPresent());
}

void StoreInitializeController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_defaultRegion", _defaultRegion);
  engine::Field(v, "_storeContainer", _storeContainer);
  engine::Field(v, "_gates", _gates);
}

}  // namespace airport
