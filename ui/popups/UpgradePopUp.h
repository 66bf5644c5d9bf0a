// The hire and upgrade popups of the upgrade zones: their open parameters, and the calls the staff
// popup's buttons make, which a scripted player makes the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/upgrades/UpgradeType.h"
#include "engine/core/Handle.h"
#include "playerdata/records/EmployeeType.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

class BuildingControllerBase;
class RestaurantManager;
class StoreManager;
class UpgradeBase;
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

namespace UpgradePopUp {

/// The upgrade popup showing now; null when another popup or none shows.
[[nodiscard]] std::shared_ptr<UpgradePopUpParams> Active();
/// The price of the next hire of the popup's role (pilots: by the airport's pilot capacity).
[[nodiscard]] std::int32_t HirePrice(const UpgradePopUpParams& params);
/// The hire button is on: a building (or, for pilots, an opened gate) takes one and the balance
/// covers the price.
[[nodiscard]] bool CanHire(const UpgradePopUpParams& params);
/// Hires one member of the role at the popup's price (the discounted one with `usedDiscount`).
bool Hire(const UpgradePopUpParams& params, bool usedDiscount = false, bool isRewarded = false);
/// Buys the next level of the track of `type`; on success reports "Upgrade" with "UpgradeType".
UpgradeBase* Upgrade(const UpgradePopUpParams& params, UpgradeType type, bool usedDiscount = false,
                     bool isRewarded = false);

}  // namespace UpgradePopUp

}  // namespace airport
