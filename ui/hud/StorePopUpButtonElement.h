// The HUD's store button: opens the store popup with the daily free ticket; its badge tells that
// today's free tickets wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class LayoutElement;
}  // namespace engine

namespace airport {

/// Its content is hidden when created while no rewarded token is held; with the token switch on
/// it shows once the tutorial's tickets are collected, the badge on while today's free tickets
/// wait. While enabled it hides the badge when the daily tickets are collected. A press on the
/// button (on its object or below) opens the store popup, or "NoInternetOverlay" offline.
class StorePopUpButtonElement final : public engine::Component {
  ENGINE_COMPONENT(StorePopUpButtonElement, "StorePopUpButtonElement")

 public:
  /// Shows or hides the content; hidden, the button takes no room in the layout.
  void ToggleContent(bool isActive);
  /// Stops the badge's pulse; shows the badge only when `isActive` and "dailyTicketEnabled" are
  /// both on, pulsing to 1.15 times its scale and back (0.4 s, InOutFlash) without end.
  void ToggleDailyTicketNotification(bool isActive);
  /// Offline: the no-internet overlay and nothing else; online: the pacing's interstitial check,
  /// then "StorePopup" (Stack).
  void OnStoreButtonClicked();
  [[nodiscard]] bool IsNotificationShown() const;
  [[nodiscard]] bool IsContentShown() const;

  /// The object holding the button's visible content.
  engine::Handle<engine::GameObject> Content;
  engine::Handle<engine::GameObject> _dailyTicketNotificationImgGO;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnDailyTicketsCollected() { ToggleDailyTicketNotification(false); }
  static engine::Routine ShowAfterTutorialTickets(engine::Handle<StorePopUpButtonElement> self);

  engine::Handle<engine::LayoutElement> _layoutElement;
  engine::ScopedConnection _click;
};

}  // namespace airport
