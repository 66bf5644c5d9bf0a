// A worker-speed or stamina button of the restaurant upgrade popup.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "ui/popups/RestaurantUpgradeButtonBase.h"
#include "ui/popups/UpgradeTrackButton.h"

namespace airport {

/// Buys the next level of its track through `UpgradeController.Upgrade`.
class RestaurantUpgradeButtonElement final
    : public UpgradeTrackButton<RestaurantUpgradeButtonBase, RestaurantUpgradePopUpParams> {
  ENGINE_COMPONENT(RestaurantUpgradeButtonElement, "RestaurantUpgradeButtonElement")

 public:
  RestaurantUpgradeButtonElement() = default;
  RestaurantUpgradeButtonElement(const RestaurantUpgradeButtonElement& other) = default;

  /// A purchase attempt of a button of this class.
  static inline engine::StaticEvent<> UpgradeButtonClick;
  static void ResetStatics() { UpgradeButtonClick.Clear(); }

 protected:
  void RaiseUpgradeButtonClick() override { UpgradeButtonClick.Raise(); }
  [[nodiscard]] bool ClassEventFirstAfterVideo() const override { return true; }

 private:
  ENGINE_STATIC_RESET(RestaurantUpgradeButtonElement, ResetStatics);
};

}  // namespace airport
