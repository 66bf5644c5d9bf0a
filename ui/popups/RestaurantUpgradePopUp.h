// The restaurant upgrade popup: the hire and upgrade buttons of one restaurant.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "ui/navigation/PopupView.h"
#include "ui/popups/PopUpButtonData.h"
#include "ui/popups/RestaurantUpgradeButtonBase.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace engine {
class Text;
}  // namespace engine

namespace airport {

/// The view of "RestaurantUpgradePopUp", as the station popup: title, set-up walk with the discount
/// chain, the HUD's top-left buttons greyed while open. It opens first and then requires
/// RestaurantUpgradePopUpParams.
/// Refused parameters are logged and the popup closes at once through the popup manager, so the
/// wait list goes on.
class RestaurantUpgradePopUp final : public PopupView {
  ENGINE_COMPONENT(RestaurantUpgradePopUp, "RestaurantUpgradePopUp")

 public:
  RestaurantUpgradePopUp() = default;
  RestaurantUpgradePopUp(const RestaurantUpgradePopUp& other);

  /// Open, or the close at once when it refused the parameters.
  bool OpenPopup(std::shared_ptr<PopupParams> params) override;
  void Open(std::shared_ptr<ContentParams> params) override;
  void OnClosed() override;
  /// The walk again after any purchase: every button evaluates with a fresh chain.
  void CheckAllButtons();

  [[nodiscard]] const std::shared_ptr<RestaurantUpgradePopUpParams>& PopUpParams() const { return _popUpParams; }
  [[nodiscard]] const std::vector<engine::Handle<RestaurantUpgradeButtonBase>>& Buttons() const {
    return _upgradeButton;
  }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<PopUpButtonData> _upgradeData;
  /// In the order of `_upgradeData`.
  std::vector<engine::Handle<RestaurantUpgradeButtonBase>> _upgradeButton;
  engine::Handle<engine::Text> _title;

 private:
  void Refuse();

  std::shared_ptr<RestaurantUpgradePopUpParams> _popUpParams;
  bool _refused = false;
};

}  // namespace airport
