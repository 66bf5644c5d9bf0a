/*
 * Fills the station upgrade popup from its opening parameters and keeps them for the walks that
 * follow purchases. Opening also locks the HUD's top-left buttons, and OnClosed releases them.
 */
#include "ui/popups/UpgradePopUp.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/popups/UpgradePopUpSteps.h"

namespace airport {

// The parameters are not copied, so CheckAllButtons on a copy does nothing until that copy has
// been opened.
UpgradePopUp::UpgradePopUp(const UpgradePopUp& other)
    : PopupView(other), _upgradeData(other._upgradeData), _upgradeButton(other._upgradeButton), _title(other._title) {}

void UpgradePopUp::Open(std::shared_ptr<ContentParams> params) {
  // The base gets its own shared pointer, because params is still needed for the cast below.
  PopupView::Open(params);
  auto typed = std::dynamic_pointer_cast<UpgradePopUpParams>(std::move(params));
  if (typed == nullptr) {
    GetWorld().GetLog().Error("Panel params required for opening the UpgradePopUpParams.");
    return;
  }
  _popUpParams = std::move(typed);
  SetUpgradeTitle(_title, _popUpParams->popupName);
  SetUpButtons(_upgradeButton, _upgradeData, _popUpParams, GetWorld().GetLog(), ContentType);
  LockHudTopLeft(true);
}

void UpgradePopUp::OnClosed() {
  PopupView::OnClosed();
  LockHudTopLeft(false);
}

void UpgradePopUp::CheckAllButtons() { CheckButtons(_upgradeButton, _popUpParams); }

void UpgradePopUp::VisitFields(engine::FieldVisitor& v) {
  PopupView::VisitFields(v);
  engine::Field(v, "_upgradeData", _upgradeData);
  engine::Field(v, "_upgradeButton", _upgradeButton);
  engine::Field(v, "_title", _title);
}

}  // namespace airport
