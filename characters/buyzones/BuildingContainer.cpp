#include "characters/buyzones/BuildingContainer.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"

namespace airport {

BuildingControllerBase* BuildingContainer::Building() const { return GetGameObject().GetComponent<BuildingControllerBase>(); }

void BuildingContainer::Start() {
  BuildingControllerBase* building = Building();
  if (building == nullptr) {
    engine::Debug::LogError("BuildingContainer '" + GetGameObject().Name() + "': no building on the object");
    return;
  }
  BuildingInformation* info = GetGameObject().GetComponent<BuildingInformation>();
  if (info == nullptr) {
    building->Initialize(false);
    return;
  }
  info->Initialize();
  building->Initialize(info->IsAvailable);
}

bool BuildingContainer::TryBuy() {
  BuildingControllerBase* building = Building();
  BuildingInformation* info = GetGameObject().GetComponent<BuildingInformation>();
  if (building == nullptr || info == nullptr || building->IsActivated) return false;
  const std::int32_t remain = info->RemainCost();
  if (remain > 0) {
    CollectibleManager* collect = CollectibleManager::Instance();
    if (collect == nullptr || !collect->SpendTicket(remain)) return false;
    info->ChangeTicketsSpent(remain);
  }
  building->ActivateBuilding();
  return true;
}

}  // namespace airport
