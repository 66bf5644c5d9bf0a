/*
 * Fills and runs the button that hires a store's next employee. SetUp reads the missing role and
 * the staff count from the store, prices the hire, draws the button, evaluates its state and binds
 * the click to OnButtonClicked. Buy relies on the role, count and cost left by the last SetUp, and
 * AfterPurchase renews them before the popup checks its buttons.
 */
#include "ui/popups/StoreHireButtonElement.h"

#include <utility>

#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/stores/StoreManager.h"
#include "engine/ui/Image.h"
#include "foundation/helpers/KiloFormatter.h"

namespace airport {
namespace {

// Both kinds of store share the same two titles. A role not listed, such as None when nobody is
// needed, leaves the line empty.
const char* TitleOf(EmployeeType role) {
  switch (role) {
    case EmployeeType::FreeShopCashDeskEmployee:
    case EmployeeType::ClothingStoreCashDeskEmployee: return "Cashier";
    case EmployeeType::FreeShopShelfEmployee:
    case EmployeeType::ClothingStoreShelfEmployee: return "Shelf Worker";
    default: return "";
  }
}

}  // namespace

void StoreHireButtonElement::SetButtonElements(const std::shared_ptr<StoreUpgradePopUpParams>& params,
                                               const PopUpButtonData& data) {
  // Remembered for later refreshes, which come without data.
  _buttonData = data;
  SetUp(params, true);
}

void StoreHireButtonElement::SetButtonElements(const std::shared_ptr<StoreUpgradePopUpParams>& params) {
  SetUp(params, false);
}

void StoreHireButtonElement::CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade,
                                                        const std::shared_ptr<StoreUpgradePopUpParams>& params) {
  (void)upgrade;
  SetButtonElements(params);
}

void StoreHireButtonElement::UpdateButtonElements(const std::string& costText, const std::string& amountText) {
  (void)amountText;
  SetText(_upgradeCost, costText);
}

void StoreHireButtonElement::SetUp(const std::shared_ptr<StoreUpgradePopUpParams>& params, bool resetPriceLine) {
  _tmpPopUpParams = params;
  const StoreManager* store = params != nullptr ? params->RelatedStoreManager.Get() : nullptr;
  // Cloth only stands in as a kind for the price call when there is no store; the role is then
  // None, so the button cannot hire.
  const StoreType kind = store != nullptr ? store->GetStoreType() : StoreType::Cloth;
  _neededEmployee = store != nullptr ? store->GetEmployeeNeededType(kind) : EmployeeType::None;
  _totalRecruitedEmployeeCount = store != nullptr ? store->GetNumberOfEmployeeCountOnRestaurant() : 0;
  _newStaffHireCost = RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, kind);

  SetSprite(_buttonImage, _buttonData.ButtonImage);
  SetSprite(_upgradeImage, _buttonData.UpgradeImage);
  // Resets the tint to opaque white, so the sprite shows in its own colours.
  if (engine::Image* picture = _upgradeImage.Get()) picture->SetColor(engine::Color{1, 1, 1, 1});
  SetText(_upgradeCost, KiloFormatter::KiloFormat(_newStaffHireCost));
  SetText(_upgradeLevel, TitleOf(_neededEmployee));
  SetText(_upgradeName, "HIRE");
  SetMoneyIcon(true);
  if (resetPriceLine) ResetPriceLine();
  // A refresh may find the button in its rewarded look, so that and the discount mark are cleared
  // before evaluation.
  ConvertToRewardedButton(false, 0);
  _usedDiscount = false;

  Prices prices;
  prices.price = _newStaffHireCost;
  // The discount is derived from the full price, and each amount gets its own affordability test
  // for EvaluateInOrder to choose from.
  prices.discount = EmployeeManager::GetDiscountCost(prices.price);
  prices.affordable = EmployeeManager::CheckEmployeeHireStatus(prices.price);
  prices.discountAffordable = EmployeeManager::CheckEmployeeHireStatus(prices.discount);
  EvaluateInOrder(_neededEmployee == EmployeeType::None, "", prices);
  // Captures a shared pointer by value, so a click hands back the params this set-up was drawn
  // from.
  BindClicks([this, params] { OnButtonClicked(params); });
}

void StoreHireButtonElement::OnButtonClicked(std::shared_ptr<StoreUpgradePopUpParams> params) {
  _tmpPopUpParams = std::move(params);
  Click();
}

void StoreHireButtonElement::RaiseClickEvents(PaidWith way) {
  (void)way;
  OnUpgradeButtonClicked.Raise();
  UpgradeButtonClick.Raise();
}

// Fails with false when the manager, the params or the store is missing. The price is computed
// again from the stored count, not from a new count of the staff.
bool StoreHireButtonElement::Buy(PaidWith way) {
  EmployeeManager* employees = EmployeeManager::Instance();
  StoreManager* store = _tmpPopUpParams != nullptr ? _tmpPopUpParams->RelatedStoreManager.Get() : nullptr;
  if (employees == nullptr || store == nullptr) return false;
  const std::int32_t price =
      RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, store->GetStoreType());
  switch (way) {
    case PaidWith::Tickets:
      return employees->HireStoreEmployee(_neededEmployee, store, price, _lastUpgradeDiscount, false, false);
    case PaidWith::Video: {
      // A discounted video hire passes the lowered cost; without a discount it passes the full
      // price, as tickets do.
      const std::int32_t cost = _lastUpgradeDiscount ? EmployeeManager::GetDiscountCost(_newStaffHireCost) : price;
      return employees->HireStoreEmployee(_neededEmployee, store, cost, _lastUpgradeDiscount, true, false);
    }
    // The discount flag is fixed to false, so a token hire ignores the last discount.
    case PaidWith::Token: return employees->HireStoreEmployee(_neededEmployee, store, price, false, true, true);
  }
  return false;
}

void StoreHireButtonElement::AfterPurchase(bool bought) {
  (void)bought;
  // The outcome is not looked at: a failed hire also redraws the button, with role and price read
  // again from the store.
  SetButtonElements(_tmpPopUpParams);
  CheckPopupButtons();
}

}  // namespace airport
