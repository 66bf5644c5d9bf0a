// A worker-speed or stamina button of the station upgrade popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "ui/popups/UpgradeButtonBase.h"
#include "ui/popups/UpgradeTrackButton.h"

namespace airport {

/// Buys the next level of its track through `UpgradeController.Upgrade`.
class UpgradeButtonElement final : public UpgradeTrackButton<UpgradeButtonBase, UpgradePopUpParams> {
  ENGINE_COMPONENT(UpgradeButtonElement, "UpgradeButtonElement")

 public:
  UpgradeButtonElement() = default;
  UpgradeButtonElement(const UpgradeButtonElement& other) = default;

  /// A purchase attempt of a button of this class.
  static inline engine::StaticEvent<> UpgradeButtonClick;
  static void ResetStatics() { UpgradeButtonClick.Clear(); }

 protected:
  /// A pilot popup has no stamina button.
  [[nodiscard]] bool Hidden(const UpgradePopUpParams& params, UpgradeType type) const override {
    return params.popupEmployeeType == EmployeeType::Pilot && type == UpgradeType::Stamina;
  }
  void RaiseUpgradeButtonClick() override { UpgradeButtonClick.Raise(); }

 private:
  ENGINE_STATIC_RESET(UpgradeButtonElement, ResetStatics);
};

}  // namespace airport
