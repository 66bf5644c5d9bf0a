/*
 * Links a restaurant upgrade button to the popup that contains it. Awake finds the popup among the
 * parents, and CheckPopupButtons later uses that link to have every button evaluated again.
 */
#include "ui/popups/RestaurantUpgradeButtonBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/popups/RestaurantUpgradePopUp.h"

namespace airport {

// The popup link is not in this list; Awake looks it up from the copy's own place in the
// hierarchy.
RestaurantUpgradeButtonBase::RestaurantUpgradeButtonBase(const RestaurantUpgradeButtonBase& other)
    : GeneralUpgradeButtonBase(other),
      _cashierImage(other._cashierImage),
      _chefImage(other._chefImage),
      _janitorImage(other._janitorImage) {}

void RestaurantUpgradeButtonBase::Awake() {
  GeneralUpgradeButtonBase::Awake();
  _upgradePopUp = GetGameObject().GetComponentInParent<RestaurantUpgradePopUp>(true);
}

void RestaurantUpgradeButtonBase::VisitFields(engine::FieldVisitor& v) {
  GeneralUpgradeButtonBase::VisitFields(v);
  engine::Field(v, "_cashierImage", _cashierImage);
  engine::Field(v, "_chefImage", _chefImage);
  engine::Field(v, "_janitorImage", _janitorImage);
}

void RestaurantUpgradeButtonBase::CheckPopupButtons() {
  // Does nothing when no popup was found or it no longer exists.
  if (RestaurantUpgradePopUp* popup = _upgradePopUp.Get()) popup->CheckAllButtons();
}

}  // namespace airport
