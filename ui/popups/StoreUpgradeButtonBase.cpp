/*
 * Ties a store upgrade button to the popup above it: Awake looks the popup up once, and after a
 * purchase the stored handle is used to evaluate all the popup's buttons again.
 */
#include "ui/popups/StoreUpgradeButtonBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "ui/popups/StoreUpgradePopUp.h"

namespace airport {

StoreUpgradeButtonBase::StoreUpgradeButtonBase(const StoreUpgradeButtonBase& other) : GeneralUpgradeButtonBase(other) {}

void StoreUpgradeButtonBase::Awake() {
  GeneralUpgradeButtonBase::Awake();
  _upgradePopUp = GetGameObject().GetComponentInParent<StoreUpgradePopUp>(true);
}

void StoreUpgradeButtonBase::VisitFields(engine::FieldVisitor& v) { GeneralUpgradeButtonBase::VisitFields(v); }

void StoreUpgradeButtonBase::CheckPopupButtons() {
  if (StoreUpgradePopUp* popup = _upgradePopUp.Get()) popup->CheckAllButtons();
}

}  // namespace airport
