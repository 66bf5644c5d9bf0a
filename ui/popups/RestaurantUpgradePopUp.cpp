/*
 * Opens the upgrade popup for one restaurant and sets up its buttons. OpenPopup calls Open, which
 * can report a refusal only through _refused because it returns nothing; a refused popup is closed
 * before any opening animation. CheckAllButtons reuses the params that the last accepted Open
 * stored.
 */
#include "ui/popups/RestaurantUpgradePopUp.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/UpgradePopUpSteps.h"

namespace airport {

RestaurantUpgradePopUp::RestaurantUpgradePopUp(const RestaurantUpgradePopUp& other)
    : PopupView(other), _upgradeData(other._upgradeData), _upgradeButton(other._upgradeButton), _title(other._title) {}

bool RestaurantUpgradePopUp::OpenPopup(std::shared_ptr<PopupParams> params) {
  // Cleared on each opening, or one refusal would make later openings fail too.
  _refused = false;
  Open(std::move(params));
  if (_refused) {
    Refuse();
    return false;
  }
  SetCloseButtonVisibility(false);
  OpeningAnimation();
  return true;
}

void RestaurantUpgradePopUp::Open(std::shared_ptr<ContentParams> params) {
  // Passes a copy of the pointer, since the cast below still needs it.
  PopupView::Open(params);
  auto typed = std::dynamic_pointer_cast<RestaurantUpgradePopUpParams>(std::move(params));
  // The cast gives null for missing params as well as for params of another type, so both are
  // refused.
  if (typed == nullptr) {
    GetWorld().GetLog().Error("Panel params required for opening the RestaurantUpgradePopupParams.");
    _refused = true;
    return;
  }
  _popUpParams = std::move(typed);
  SetUpgradeTitle(_title, _popUpParams->popupName);
  SetUpButtons(_upgradeButton, _upgradeData, _popUpParams, GetWorld().GetLog(), ContentType);
  LockHudTopLeft(true);
}

void RestaurantUpgradePopUp::Refuse() {
  PopupManager* popups = Nav::Popup();
  // A view that is not the manager's active popup closes itself instead.
  if (popups != nullptr && popups->ActivePopupView() == this) {
    popups->CloseNow(ContentType);
  } else {
    ClosePopupNow();
  }
}

void RestaurantUpgradePopUp::OnClosed() {
  PopupView::OnClosed();
  // Also runs after a refused opening, which never reached the lock.
  LockHudTopLeft(false);
}

void RestaurantUpgradePopUp::CheckAllButtons() { CheckButtons(_upgradeButton, _popUpParams); }

void RestaurantUpgradePopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_upgradeData", _upgradeData);
  engine::Field(v, "_upgradeButton", _upgradeButton);
  engine::Field(v, "_title", _title);
}

}  // namespace airport
