// The HUD's store button: for now its badge, which tells that today's free tickets wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace airport {

/// While enabled it hides the badge when the daily tickets are collected.
class StorePopUpButtonElement final : public engine::Component {
  ENGINE_COMPONENT(StorePopUpButtonElement, "StorePopUpButtonElement")

 public:
  /// Stops the badge's pulse; shows the badge only when `isActive` and "dailyTicketEnabled" are
  /// both on, pulsing to 1.15 times its scale and back (0.4 s, InOutFlash) without end.
  void ToggleDailyTicketNotification(bool isActive);
  [[nodiscard]] bool IsNotificationShown() const;

  engine::Handle<engine::GameObject> _dailyTicketNotificationImgGO;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDailyTicketsCollected() { ToggleDailyTicketNotification(false); }
};

}  // namespace airport
