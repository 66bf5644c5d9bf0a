/*
 * Fills and runs the button that hires a restaurant's next employee. Both SetButtonElements
 * overloads lead to SetUp, which reads the role, staff count and price from the restaurant, writes
 * the texts and pictures, evaluates the button's state and binds the click. Buy hires with the
 * role and count that the last SetUp stored, so SetUp has to run before a purchase. AfterPurchase
 * sets the button up again and then has the popup check its buttons.
 */
#include "ui/popups/RestaurantHireButtonElement.h"

#include <utility>

#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "economy/restaurants/RestaurantManager.h"
#include "engine/ui/Image.h"
#include "foundation/helpers/KiloFormatter.h"

namespace airport {
namespace {

enum class RolePicture : std::uint8_t { Chef, Cashier, Janitor };

struct RoleLook {
  const char* title;
  RolePicture picture;
};

// Maps a role to its title and to one of three pictures. A barista has a title of its own but
// shares the cashier picture. Roles not listed, None among them, get an empty title and the
// janitor picture.
RoleLook LookOf(EmployeeType role) {
  switch (role) {
    case EmployeeType::BurgerKitchenEmployee: return {"Chef", RolePicture::Chef};
    case EmployeeType::BurgerCashDeskEmployee: return {"Cashier", RolePicture::Cashier};
    case EmployeeType::BurgerCleanerEmployee: return {"Janitor", RolePicture::Janitor};
    case EmployeeType::CoffeeKitchenEmployee: return {"Barista", RolePicture::Cashier};
    case EmployeeType::CoffeeCashDeskEmployee: return {"Cashier", RolePicture::Cashier};
    case EmployeeType::CoffeeCleanerEmployee: return {"Janitor", RolePicture::Janitor};
    default: return {"", RolePicture::Janitor};
  }
}

}  // namespace

void RestaurantHireButtonElement::SetButtonElements(const std::shared_ptr<RestaurantUpgradePopUpParams>& params,
                                                    const PopUpButtonData& data) {
  // Kept because the refresh overload gets no data and draws from this copy.
  _buttonData = data;
  SetUp(params, true);
}

void RestaurantHireButtonElement::SetButtonElements(const std::shared_ptr<RestaurantUpgradePopUpParams>& params) {
  SetUp(params, false);
}

// Which upgrade was bought does not matter here: role, count and price are all read again from the
// restaurant.
void RestaurantHireButtonElement::CheckButtonAfterAnyUpgrade(
    UpgradeBase* upgrade, const std::shared_ptr<RestaurantUpgradePopUpParams>& params) {
  (void)upgrade;
  SetButtonElements(params);
}

void RestaurantHireButtonElement::UpdateButtonElements(const std::string& costText, const std::string& amountText) {
  (void)amountText;
  SetText(_upgradeCost, costText);
}

// Without params or a live restaurant the role falls to None and the count to 0, which leads to
// the same state as a fully staffed restaurant.
void RestaurantHireButtonElement::SetUp(const std::shared_ptr<RestaurantUpgradePopUpParams>& params,
                                        bool resetPriceLine) {
  _tmpPopUpParams = params;
  const RestaurantManager* restaurant = params != nullptr ? params->relatedRestaurantManager.Get() : nullptr;
  const RestaurantType kind = restaurant != nullptr ? restaurant->GetRestaurantType() : RestaurantType::None;
  _neededEmployee = restaurant != nullptr ? restaurant->GetEmployeeNeededType(kind) : EmployeeType::None;
  _totalRecruitedEmployeeCount = restaurant != nullptr ? restaurant->GetNumberOfEmployeeCountOnRestaurant() : 0;
  // Count and price are stored together; Buy computes its price from the same count, so a hire
  // made later does not change it until the next set-up.
  _newStaffHireCost = RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, kind);

  const RoleLook look = LookOf(_neededEmployee);
  SetSprite(_buttonImage, _buttonData.ButtonImage);
  SetSprite(_upgradeImage, _buttonData.UpgradeImage);
  const engine::Handle<engine::Image>& role = look.picture == RolePicture::Chef      ? _chefImage
                                              : look.picture == RolePicture::Cashier ? _cashierImage
                                                                                     : _janitorImage;
  // Replaces the sprite from the button data, which therefore shows only when the role's image
  // handle is empty.
  if (const engine::Image* picture = role.Get()) SetSprite(_upgradeImage, picture->Sprite());
  if (engine::Image* picture = _upgradeImage.Get()) picture->SetColor(engine::Color{1, 1, 1, 1});
  SetText(_upgradeCost, KiloFormatter::KiloFormat(_newStaffHireCost));
  SetText(_upgradeLevel, look.title);
  SetText(_upgradeName, "HIRE");
  SetMoneyIcon(true);
  if (resetPriceLine) ResetPriceLine();
  // Clears the rewarded look and the discount mark of the previous evaluation before the state is
  // chosen anew.
  ConvertToRewardedButton(false, 0);
  _usedDiscount = false;

  // Both the full and the discounted price are tested, since a player may afford only the lower
  // one.
  Prices prices;
  prices.price = _newStaffHireCost;
  prices.discount = EmployeeManager::GetDiscountCost(prices.price);
  prices.affordable = EmployeeManager::CheckEmployeeHireStatus(prices.price);
  prices.discountAffordable = EmployeeManager::CheckEmployeeHireStatus(prices.discount);
  EvaluateInOrder(_neededEmployee == EmployeeType::None, "", prices);
  // The lambda holds its own shared pointer, so the params stay alive as long as the binding does.
  BindClicks([this, params] { OnButtonClicked(params); });
}

void RestaurantHireButtonElement::OnButtonClicked(std::shared_ptr<RestaurantUpgradePopUpParams> params) {
  _tmpPopUpParams = std::move(params);
  Click();
}

void RestaurantHireButtonElement::RaiseClickEvents(PaidWith way) {
  (void)way;
  OnUpgradeButtonClicked.Raise();
  UpgradeButtonClick.Raise();
}

// Returns false without hiring when the manager or the restaurant is gone. The last two flags
// passed on tell the ways apart: tickets false, false; video true, false; token true, true.
bool RestaurantHireButtonElement::Buy(PaidWith way) {
  EmployeeManager* employees = EmployeeManager::Instance();
  RestaurantManager* restaurant =
      _tmpPopUpParams != nullptr ? _tmpPopUpParams->relatedRestaurantManager.Get() : nullptr;
  if (employees == nullptr || restaurant == nullptr) return false;
  const std::int32_t price =
      RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, restaurant->GetRestaurantType());
  switch (way) {
    case PaidWith::Tickets:
      return employees->HireRestaurantEmployee(_neededEmployee, restaurant, price, _lastUpgradeDiscount, false, false);
    case PaidWith::Video: {
      // Here the discount is already taken off the cost, while the ticket way passes the full
      // price beside the discount flag.
      const std::int32_t cost = _lastUpgradeDiscount ? EmployeeManager::GetDiscountCost(_newStaffHireCost) : price;
      return employees->HireRestaurantEmployee(_neededEmployee, restaurant, cost, _lastUpgradeDiscount, true, false);
    }
    case PaidWith::Token:
      // A token hire passes no discount, whatever the last evaluation left in
      // _lastUpgradeDiscount.
      return employees->HireRestaurantEmployee(_neededEmployee, restaurant, price, false, true, true);
  }
  return false;
}

void RestaurantHireButtonElement::AfterPurchase(bool bought) {
  (void)bought;
  // Runs after a failed purchase too. The member is passed by reference and SetUp assigns it to
  // itself, which a shared_ptr allows.
  SetButtonElements(_tmpPopUpParams);
  CheckPopupButtons();
}

}  // namespace airport
