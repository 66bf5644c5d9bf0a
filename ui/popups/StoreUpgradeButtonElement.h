// A worker-speed or stamina button of the store upgrade popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "ui/popups/StoreUpgradeButtonBase.h"
#include "ui/popups/UpgradeTrackButton.h"

namespace airport {

/// Buys the next level of its track through `UpgradeController.Upgrade`.
class StoreUpgradeButtonElement final : public UpgradeTrackButton<StoreUpgradeButtonBase, StoreUpgradePopUpParams> {
  ENGINE_COMPONENT(StoreUpgradeButtonElement, "StoreUpgradeButtonElement")

 public:
  StoreUpgradeButtonElement() = default;
  StoreUpgradeButtonElement(const StoreUpgradeButtonElement& other) = default;

  /// A purchase attempt of a button of this class.
  static inline engine::StaticEvent<> UpgradeButtonClick;
  static void ResetStatics() { UpgradeButtonClick.Clear(); }

 protected:
  void RaiseUpgradeButtonClick() override { UpgradeButtonClick.Raise(); }

 private:
  ENGINE_STATIC_RESET(StoreUpgradeButtonElement, ResetStatics);
};

}  // namespace airport
