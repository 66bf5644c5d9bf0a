// The open parameters of the hire and upgrade popups of the upgrade zones: what an upgrade zone
// hands the navigation when it opens one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "playerdata/records/EmployeeType.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

class BuildingControllerBase;
class RestaurantManager;
class StoreManager;
class UpgradeController;

/// "UpgradePopUp": the buildings of the zone, its upgrade controller, its staff role and title.
struct UpgradePopUpParams : PopupParams {
  UpgradePopUpParams() : PopupParams("UpgradePopUp") {}
  std::vector<engine::Handle<BuildingControllerBase>> Buildings;
  engine::Handle<UpgradeController> RelatedUpgradeController;
  EmployeeType RelatedEmployeeType = EmployeeType::None;
  std::string Title;
};

/// "StoreUpgradePopUp": the store, its upgrade controller and its title.
struct StoreUpgradePopUpParams : PopupParams {
  StoreUpgradePopUpParams() : PopupParams("StoreUpgradePopUp") {}
  engine::Handle<StoreManager> Store;
  engine::Handle<UpgradeController> RelatedUpgradeController;
  std::string Title;
};

/// "RestaurantUpgradePopUp": the restaurant, its upgrade controller and its title.
struct RestaurantUpgradePopUpParams : PopupParams {
  RestaurantUpgradePopUpParams() : PopupParams("RestaurantUpgradePopUp") {}
  engine::Handle<RestaurantManager> Restaurant;
  engine::Handle<UpgradeController> RelatedUpgradeController;
  std::string Title;
};

}  // namespace airport
