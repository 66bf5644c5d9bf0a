// The daily free ticket at the start of the game: the button comes back a day after its collection.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/rewards/DailyTicketButtonElement.h"
#include "ui/hud/StorePopUpButtonElement.h"

namespace airport {

/// A component of the main scene. When its object wakes with "dailyTicketEnabled" on, it finds the
/// daily ticket button and the store button (inactive ones too), clears the collected flag when the
/// collection lies more than 23 hours (UTC) back, and while the flag is clear shows the button with
/// its label and turns the store button's badge on. With the switch off it touches nothing.
class DailyTicketManager final : public engine::Component {
  ENGINE_COMPONENT(DailyTicketManager, "DailyTicketManager")

 public:
  /// The collection comes back after this long.
  static constexpr double kCollectAgainAfterHours = 23;

  void Awake() override;

  [[nodiscard]] DailyTicketButtonElement* DailyTicketButton() const { return _dailyTicketButtonElement.Get(); }
  [[nodiscard]] StorePopUpButtonElement* StoreButton() const { return _storePopUpButtonElement.Get(); }

 private:
  engine::Handle<DailyTicketButtonElement> _dailyTicketButtonElement;
  engine::Handle<StorePopUpButtonElement> _storePopUpButtonElement;
};

}  // namespace airport
