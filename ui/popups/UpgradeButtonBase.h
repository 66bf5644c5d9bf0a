// The family of the station upgrade popup's buttons.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "ui/popups/GeneralUpgradeButtonBase.h"
#include "ui/popups/PopUpButtonData.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace engine {
class Image;
}  // namespace engine

namespace airport {

class UpgradePopUp;
class UpgradeBase;

/// Finds its popup among the button's parents when it is created.
class UpgradeButtonBase : public GeneralUpgradeButtonBase {
 public:
  /// The full set-up, when the popup opens.
  virtual void SetButtonElements(const std::shared_ptr<UpgradePopUpParams>& params, const PopUpButtonData& data) = 0;
  /// Bound to the main button and the badge by every set-up.
  virtual void OnButtonClicked(std::shared_ptr<UpgradePopUpParams> params) = 0;
  /// The re-evaluation after any purchase of the popup; `upgrade` is ignored.
  virtual void CheckButtonAfterAnyUpgrade(UpgradeBase* upgrade, const std::shared_ptr<UpgradePopUpParams>& params) = 0;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<UpgradePopUp> _upgradePopUp;

 protected:
  UpgradeButtonBase() = default;
  UpgradeButtonBase(const UpgradeButtonBase& other);

  /// The popup's walk over every button.
  void CheckPopupButtons();
};

}  // namespace airport
