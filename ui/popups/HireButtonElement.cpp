/*
 * Works out what the next hire of the popup's role costs and whether the stations can take it,
 * then picks the button's face and hires on a click. SetUp does the whole evaluation, for the
 * first set-up and for each refresh. The staff count and cost it stores stay fixed until it runs
 * again, and Buy prices the hire from them. After an attempt the button sets itself up again
 * before the popup's buttons are checked, so the next price follows the current count.
 */
#include "ui/popups/HireButtonElement.h"

#include <utility>

#include "airport/buildings/BuildingControllerBase.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/hiring/RecruitmentManager.h"
#include "engine/ui/Image.h"
#include "foundation/helpers/KiloFormatter.h"

namespace airport {
namespace {

constexpr int kMaxStaffedShuttles = 5;

struct StationCounts {
  int inUse = 0;
  int activated = 0;
  int inUseStaffed = 0;
  bool activatedUnstaffed = false;
};

// Null handles are skipped. inUseStaffed needs a station in use, activated and staffed, while
// activatedUnstaffed ignores whether it is in use. Two stations in use and activated, one of them
// staffed, give inUse 2, inUseStaffed 1 and activatedUnstaffed true: for roles other than pilots,
// a hire is both possible and needed.
StationCounts Count(const UpgradePopUpParams& params) {
  StationCounts counts;
  for (const auto& handle : params.buildingControllerBase) {
    const BuildingControllerBase* building = handle.Get();
    if (building == nullptr) continue;
    const bool staffed = building->IsEmployeeOnProcessing(true, false);
    if (building->IsInUse) ++counts.inUse;
    if (building->IsActivated) ++counts.activated;
    if (building->IsInUse && building->IsActivated && staffed) ++counts.inUseStaffed;
    if (building->IsActivated && !staffed) counts.activatedUnstaffed = true;
  }
  return counts;
}

}  // namespace

void HireButtonElement::SetButtonElements(const std::shared_ptr<UpgradePopUpParams>& params,
                                          const PopUpButtonData& data) {
  _buttonData = data;
  SetUp(params, true);
}

void HireButtonElement::SetButtonElements(const std::shared_ptr<UpgradePopUpParams>& params) { SetUp(params, false); }

void HireButtonElement::CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade,
                                                   const std::shared_ptr<UpgradePopUpParams>& params) {
  (void)upgrade;
  SetButtonElements(params);
}

void HireButtonElement::UpdateButtonElements(const std::string& costText, const std::string& amountText) {
  (void)amountText;
  SetText(_upgradeCost, costText);
}

void HireButtonElement::SetUp(const std::shared_ptr<UpgradePopUpParams>& params, bool resetPriceLine) {
  _tmpPopUpParams = params;
  const EmployeeType role = params != nullptr ? params->popupEmployeeType : EmployeeType::None;
  if (role == EmployeeType::Pilot) {
    _totalRecruitedEmployeeCount = CurrentPilotCapacity();
  } else if (const EmployeeManager* employees = EmployeeManager::Instance()) {
    _totalRecruitedEmployeeCount = static_cast<std::int32_t>(employees->GetEmployees(role).size());
  } else {
    _totalRecruitedEmployeeCount = 0;
  }
  _newStaffHireCost = RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, role);

  SetSprite(_buttonImage, _buttonData.ButtonImage);
  SetSprite(_upgradeImage, _buttonData.UpgradeImage);
  if (engine::Image* picture = _upgradeImage.Get()) picture->SetColor(engine::Color{1, 1, 1, 1});
  SetText(_upgradeCost, KiloFormatter::KiloFormat(_newStaffHireCost));
  SetText(_upgradeLevel, "");
  SetText(_upgradeName, "HIRE");
  SetMoneyIcon(true);
  if (resetPriceLine) ResetPriceLine();
  // This button does not go through EvaluateInOrder, so the token flag and the discount mark of
  // the last evaluation are cleared here.
  ConvertToRewardedButton(false, 0);
  _usedDiscount = false;

  const StationCounts counts = params != nullptr ? Count(*params) : StationCounts{};
  bool canHire = false;
  bool needsStaff = false;
  if (role == EmployeeType::Pilot) {
    canHire = _totalRecruitedEmployeeCount < counts.inUse;
    needsStaff = _totalRecruitedEmployeeCount < counts.activated;
  } else {
    canHire = counts.inUseStaffed < counts.inUse;
    // With 7 shuttle stations in use and 5 staffed, 5 < 7 holds but 5 < 5 does not, so the button
    // shows MAX.
    if (role == EmployeeType::ShuttleDriverEmployee) canHire = canHire && counts.inUseStaffed < kMaxStaffedShuttles;
    needsStaff = counts.activatedUnstaffed;
  }
  const std::int32_t price = _newStaffHireCost;
  const std::int32_t discount = EmployeeManager::GetDiscountCost(price);
  const bool affordable = EmployeeManager::CheckEmployeeHireStatus(price);
  const bool discountAffordable = EmployeeManager::CheckEmployeeHireStatus(discount);

  if (!canHire) {
    ShowMax("");
  } else if (affordable && needsStaff) {
    ShowPrice(price);
  } else if (discountAffordable && needsStaff && _isNewRewardedSystem && !CancelDiscount) {
    // An affordable price gets this far only when no station needs staff. The last branch is
    // therefore left for a needed hire that the balance does not cover under the old rewarded
    // system.
    ShowDiscountOffer(price, discount);
  } else if (affordable || !needsStaff || _isNewRewardedSystem) {
    ShowInactive(price);
  } else {
    ShowRewardedFaces(price);
  }

  BindClicks([this, params] { OnButtonClicked(params); });
}

// The by-value copy keeps the parameters alive while the refresh after a purchase replaces the
// listener that called this.
void HireButtonElement::OnButtonClicked(std::shared_ptr<UpgradePopUpParams> params) {
  _tmpPopUpParams = std::move(params);
  Click();
}

bool HireButtonElement::Buy(PaidWith way) {
  EmployeeManager* employees = EmployeeManager::Instance();
  if (employees == nullptr || _tmpPopUpParams == nullptr) return false;
  const EmployeeType role = _tmpPopUpParams->popupEmployeeType;
  const std::int32_t price = RecruitmentManager::CalculateEmployeeCost(_totalRecruitedEmployeeCount, role);
  switch (way) {
    case PaidWith::Tickets: return employees->HireEmployee(role, price, _lastUpgradeDiscount, false, false);
    case PaidWith::Video: {
      // The discount price exactly when the offer was in use as the video started.
      const std::int32_t cost = _lastUpgradeDiscount ? EmployeeManager::GetDiscountCost(_newStaffHireCost) : price;
      return employees->HireEmployee(role, cost, _lastUpgradeDiscount, true, false);
    }
    case PaidWith::Token: return employees->HireEmployee(role, price, false, true, true);
  }
  return false;
}

void HireButtonElement::AfterPurchase(bool bought) {
  (void)bought;
  // Runs after a failed attempt too. The argument is the member that SetUp assigns to, and that
  // self-assignment leaves the pointer intact.
  SetButtonElements(_tmpPopUpParams);
  CheckPopupButtons();
}

}  // namespace airport
