/*
 * Ties a station upgrade button to the popup above it, found once in Awake; a purchase then
 * reaches the popup's other buttons through that handle, or does nothing when it is empty.
 */
#include "ui/popups/UpgradeButtonBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "ui/popups/UpgradePopUp.h"

namespace airport {

UpgradeButtonBase::UpgradeButtonBase(const UpgradeButtonBase& other) : GeneralUpgradeButtonBase(other) {}

void UpgradeButtonBase::Awake() {
  GeneralUpgradeButtonBase::Awake();
  _upgradePopUp = GetGameObject().GetComponentInParent<UpgradePopUp>(true);
}

void UpgradeButtonBase::VisitFields(engine::FieldVisitor& v) { GeneralUpgradeButtonBase::VisitFields(v); }

void UpgradeButtonBase::CheckPopupButtons() {
  if (UpgradePopUp* popup = _upgradePopUp.Get()) popup->CheckAllButtons();
}

}  // namespace airport
