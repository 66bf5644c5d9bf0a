// The hire button of the station upgrade popup: hires the next member of the popup's role.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector.h"
#include "ui/popups/UpgradeButtonBase.h"

namespace airport {

/// Prices by the role's staff count (pilots: the airport's pilot capacity) and hires through
/// `EmployeeManager.HireEmployee`. Over the popup's stations, where staffed means an employee is
/// assigned: it can hire while not every in-use station is activated and staffed (pilots: while the
/// capacity is below the in-use gates; shuttle drivers also only below 5 staffed), and a station
/// needs staff when an activated one is not staffed (pilots: the capacity is below the activated
/// gates). The states, in order: MAX when it cannot hire; the price when affordable and needed;
/// the discount offer (new rewarded system); inactive when nothing needs staff; when needed but
/// unaffordable inactive (new system) or the watch-ad or token face (old); else inactive.
class HireButtonElement final : public UpgradeButtonBase {
  ENGINE_COMPONENT(HireButtonElement, "HireButtonElement")

 public:
  HireButtonElement() = default;
  HireButtonElement(const HireButtonElement& other) = default;

  void SetButtonElements(const std::shared_ptr<UpgradePopUpParams>& params, const PopUpButtonData& data) override;
  /// The refresh: the set-up again with the remembered data, the price line left where it is.
  void SetButtonElements(const std::shared_ptr<UpgradePopUpParams>& params);
  void OnButtonClicked(std::shared_ptr<UpgradePopUpParams> params) override;
  void CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade, const std::shared_ptr<UpgradePopUpParams>& params) override;
  void UpdateButtonElements(const std::string& costText, const std::string& amountText) override;

  [[nodiscard]] std::int32_t NewStaffHireCost() const { return _newStaffHireCost; }

 protected:
  bool Buy(PaidWith way) override;
  void AfterPurchase(bool bought) override;

 private:
  void SetUp(const std::shared_ptr<UpgradePopUpParams>& params, bool resetPriceLine);

  std::int32_t _totalRecruitedEmployeeCount = 0;
  PopUpButtonData _buttonData;
  std::int32_t _newStaffHireCost = 0;
  std::shared_ptr<UpgradePopUpParams> _tmpPopUpParams;
};

}  // namespace airport
