// The open parameters of the hire and upgrade popups of the upgrade zones: what an upgrade zone
// hands the navigation when it opens one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "playerdata/records/EmployeeType.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

class BuildingControllerBase;
class RestaurantManager;
class StoreManager;
class UpgradeController;

/// "UpgradePopUp": the stations of the popup's role, their upgrade controller, the role and the
/// first part of the title.
struct UpgradePopUpParams : PopupParams {
  UpgradePopUpParams() : PopupParams("UpgradePopUp") {}
  UpgradePopUpParams(std::string contentType, std::vector<engine::Handle<BuildingControllerBase>> buildingList,
                     engine::Handle<UpgradeController> controller, EmployeeType employeeType, std::string name,
                     ::airport::NavigationType navigationType, bool forceShow, bool showBackgroundImage)
      : PopupParams(std::move(contentType), navigationType, forceShow, showBackgroundImage),
        upgradeController(controller),
        buildingControllerBase(std::move(buildingList)),
        popupEmployeeType(employeeType),
        popupName(std::move(name)) {}
  engine::Handle<UpgradeController> upgradeController;
  std::vector<engine::Handle<BuildingControllerBase>> buildingControllerBase;
  EmployeeType popupEmployeeType = EmployeeType::None;
  std::string popupName;
};

/// "StoreUpgradePopUp": the store, its upgrade controller and the first part of the title.
struct StoreUpgradePopUpParams : PopupParams {
  StoreUpgradePopUpParams() : PopupParams("StoreUpgradePopUp") {}
  StoreUpgradePopUpParams(std::string contentType, engine::Handle<StoreManager> store,
                          engine::Handle<UpgradeController> controller, std::string name,
                          ::airport::NavigationType navigationType, bool forceShow, bool showBackgroundImage)
      : PopupParams(std::move(contentType), navigationType, forceShow, showBackgroundImage),
        upgradeController(controller),
        RelatedStoreManager(store),
        popupName(std::move(name)) {}
  engine::Handle<UpgradeController> upgradeController;
  engine::Handle<StoreManager> RelatedStoreManager;
  std::string popupName;
};

/// "RestaurantUpgradePopUp": the restaurant, its upgrade controller and the first part of the title.
struct RestaurantUpgradePopUpParams : PopupParams {
  RestaurantUpgradePopUpParams() : PopupParams("RestaurantUpgradePopUp") {}
  RestaurantUpgradePopUpParams(std::string contentType, engine::Handle<RestaurantManager> restaurant,
                               engine::Handle<UpgradeController> controller, std::string name,
                               ::airport::NavigationType navigationType, bool forceShow, bool showBackgroundImage)
      : PopupParams(std::move(contentType), navigationType, forceShow, showBackgroundImage),
        upgradeController(controller),
        relatedRestaurantManager(restaurant),
        popupName(std::move(name)) {}
  engine::Handle<UpgradeController> upgradeController;
  engine::Handle<RestaurantManager> relatedRestaurantManager;
  std::string popupName;
};

}  // namespace airport
