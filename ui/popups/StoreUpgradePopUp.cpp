/*
 * Opens and closes the store upgrade popup, and turns an opening down when its parameters are of
 * another type or carry no live upgrade controller. OpenPopup runs Open, which returns nothing and
 * so reports a refusal through _refused. A good opening stores the parameters, which
 * CheckAllButtons later reuses after each purchase.
 */
#include "ui/popups/StoreUpgradePopUp.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/navigation/Nav.h"
#include "ui/popups/UpgradePopUpSteps.h"

namespace airport {

StoreUpgradePopUp::StoreUpgradePopUp(const StoreUpgradePopUp& other)
    : PopupView(other), _upgradeData(other._upgradeData), _upgradeButton(other._upgradeButton), _title(other._title) {}

bool StoreUpgradePopUp::OpenPopup(std::shared_ptr<PopupParams> params) {
  // Cleared on each attempt, since a refusal left over from an earlier one would reject a good
  // opening.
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

void StoreUpgradePopUp::Open(std::shared_ptr<ContentParams> params) {
  auto typed = std::dynamic_pointer_cast<StoreUpgradePopUpParams>(params);
  if (typed == nullptr || typed->upgradeController == nullptr) {
    GetWorld().GetLog().Error("Panel params required for opening the StoreUpgradePopUpParams.");
    _refused = true;
    // Not opened: the callbacks of an earlier opening are not this one's.
    CleanCloseCallback();
    OpenCallback = nullptr;
    return;
  }
  _popUpParams = std::move(typed);
  // The parameters are stored first; the title and button set-up below read them from the member
  // because params is moved away here.
  PopupView::Open(std::move(params));
  SetUpgradeTitle(_title, _popUpParams->popupName);
  SetUpButtons(_upgradeButton, _upgradeData, _popUpParams, GetWorld().GetLog(), ContentType);
  LockHudTopLeft(true);
}

void StoreUpgradePopUp::Refuse() {
  PopupManager* popups = Nav::Popup();
  // While the manager counts this popup as its active one, the close goes through the manager;
  // otherwise the popup closes itself.
  if (popups != nullptr && popups->ActivePopupView() == this) {
    popups->CloseNow(ContentType);
  } else {
    ClosePopupNow();
  }
}

void StoreUpgradePopUp::OnClosed() {
  PopupView::OnClosed();
  LockHudTopLeft(false);
}

void StoreUpgradePopUp::CheckAllButtons() { CheckButtons(_upgradeButton, _popUpParams); }

void StoreUpgradePopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_upgradeData", _upgradeData);
  engine::Field(v, "_upgradeButton", _upgradeButton);
  engine::Field(v, "_title", _title);
}

}  // namespace airport
