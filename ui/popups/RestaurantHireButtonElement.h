// The hire button of the restaurant upgrade popup: hires the role the restaurant still lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "playerdata/records/EmployeeType.h"
#include "ui/popups/RestaurantUpgradeButtonBase.h"

namespace airport {

/// Asks its restaurant for the role it still lacks (MAX with an empty role line when none) and prices
/// by the restaurant's kind and its staffed places. The states, in order: MAX; the price when
/// affordable; then the discount offer or inactive (new rewarded system) or the watch-ad or token
/// face (old).
class RestaurantHireButtonElement final : public RestaurantUpgradeButtonBase {
  ENGINE_COMPONENT(RestaurantHireButtonElement, "RestaurantHireButtonElement")

 public:
  RestaurantHireButtonElement() = default;
  RestaurantHireButtonElement(const RestaurantHireButtonElement& other) = default;

  /// A purchase attempt of a button of this class.
  static inline engine::StaticEvent<> UpgradeButtonClick;
  static void ResetStatics() { UpgradeButtonClick.Clear(); }

  void SetButtonElements(const std::shared_ptr<RestaurantUpgradePopUpParams>& params,
                         const PopUpButtonData& data) override;
  /// The refresh: the set-up again with the remembered data, the price line left where it is.
  void SetButtonElements(const std::shared_ptr<RestaurantUpgradePopUpParams>& params);
  void OnButtonClicked(std::shared_ptr<RestaurantUpgradePopUpParams> params) override;
  void CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade,
                                  const std::shared_ptr<RestaurantUpgradePopUpParams>& params) override;
  void UpdateButtonElements(const std::string& costText, const std::string& amountText) override;

  [[nodiscard]] EmployeeType NeededEmployee() const { return _neededEmployee; }

 protected:
  [[nodiscard]] bool ClickIgnored() const override { return _neededEmployee == EmployeeType::None; }
  bool Buy(PaidWith way) override;
  void RaiseClickEvents(PaidWith way) override;
  void AfterPurchase(bool bought) override;

 private:
  void SetUp(const std::shared_ptr<RestaurantUpgradePopUpParams>& params, bool resetPriceLine);

  std::int32_t _totalRecruitedEmployeeCount = 0;
  PopUpButtonData _buttonData;
  std::int32_t _newStaffHireCost = 0;
  std::shared_ptr<RestaurantUpgradePopUpParams> _tmpPopUpParams;
  EmployeeType _neededEmployee = EmployeeType::None;

  ENGINE_STATIC_RESET(RestaurantHireButtonElement, ResetStatics);
};

}  // namespace airport
