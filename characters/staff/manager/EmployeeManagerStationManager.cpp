/*
 * Gathers the station components below its own object once in Awake and keeps them as handles.
 * While it is enabled it listens for the first hire, and that handler walks the gathered list and
 * switches the station objects on.
 */
#include "characters/staff/manager/EmployeeManagerStationManager.h"

#include "characters/staff/manager/EmployeeManagerController.h"
#include "characters/staff/manager/EmployeeManagerStationBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playerdata/GameConfig.h"

namespace airport {

void EmployeeManagerStationManager::Awake() {
  _stations.clear();
  for (EmployeeManagerStationBehaviour* station :
       GetGameObject().GetComponentsInChildren<EmployeeManagerStationBehaviour>(true))
    _stations.emplace_back(station);
  if (_stations.empty()) engine::Debug::LogError("EmployeeManagerStationBehaviour not found!");
}

void EmployeeManagerStationManager::OnEnable() {
  // The old connection is dropped first, so enabling again cannot leave two handlers.
  _firstHired.Disconnect();
  _firstHired = EmployeeManager::FirstEmployeeHiredPropagation.Add(*this, [this] { OnFirstEmployeeHired(); });
}

void EmployeeManagerStationManager::OnDisable() { _firstHired.Disconnect(); }

void EmployeeManagerStationManager::OnFirstEmployeeHired() {
  if (!GameConfig::ManagerEnabled()) return;
  // A station destroyed since Awake yields null from its handle and is skipped.
  for (const auto& station : _stations)
    if (EmployeeManagerStationBehaviour* s = station.Get()) s->GetGameObject().SetActive(true);
}

}  // namespace airport
