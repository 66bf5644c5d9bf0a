// The station upgrade popup: the hire and upgrade buttons of check-in, security, gate, pilot or
// shuttle-driver staff.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"
#include "ui/popups/PopUpButtonData.h"
#include "ui/popups/UpgradeButtonBase.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace engine {
class Text;
}  // namespace engine

namespace airport {

/// The view of "UpgradePopUp". Each opening titles it `popupName` + " Upgrades", sets every button
/// up in list order with the discount chain (the list order is the discount priority) and greys
/// the HUD's top-left buttons; closing restores them. Opened with parameters of another type it
/// logs an error and keeps its previous contents.
class UpgradePopUp final : public PopupView {
  ENGINE_COMPONENT(UpgradePopUp, "UpgradePopUp")

 public:
  UpgradePopUp() = default;
  UpgradePopUp(const UpgradePopUp& other);

  void Open(std::shared_ptr<ContentParams> params) override;
  void OnClosed() override;
  /// The walk again after any purchase: every button evaluates with a fresh chain.
  void CheckAllButtons();

  /// The parameters of the current (or last good) opening; null before one.
  [[nodiscard]] const std::shared_ptr<UpgradePopUpParams>& PopUpParams() const { return _popUpParams; }
  [[nodiscard]] const std::vector<engine::Handle<UpgradeButtonBase>>& Buttons() const { return _upgradeButton; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<PopUpButtonData> _upgradeData;
  /// In the order of `_upgradeData`.
  std::vector<engine::Handle<UpgradeButtonBase>> _upgradeButton;
  engine::Handle<engine::Text> _title;

 private:
  std::shared_ptr<UpgradePopUpParams> _popUpParams;
};

}  // namespace airport
