// The flight overlay's auto-pilot button: one press hands the plane to the auto-pilot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace airport {

/// Interactable again each time its object is enabled (the next flight); a press raises
/// AutoPilotEngaged(true), spins the arrows and leaves the button non-interactive until then.
class AutoPilotButtonElement final : public engine::Component {
  ENGINE_COMPONENT(AutoPilotButtonElement, "AutoPilotButtonElement")

 public:
  /// (engaged) Raised with true when the player hands the plane to the auto-pilot.
  static inline engine::StaticEvent<bool> AutoPilotEngaged;
  /// Drops every subscriber (a new run in the same process).
  static void ResetStatics() { AutoPilotEngaged.Clear(); }

  /// Seconds of one full turn of the arrows (real time, linear, without end).
  static constexpr float ArrowTurnSeconds = 1.0f;

  /// The button's handler: engages the auto-pilot once.
  void OnButtonClicked();
  /// Stops the arrows' spin where it stands.
  void KillAnimation();
  void ToggleButton(bool isInteractable);
  /// The arrows turn.
  [[nodiscard]] bool IsSpinning() const { return _spin.IsActive(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::Button> _button;
  engine::Handle<engine::GameObject> _arrows;

 private:
  engine::Tween _spin;
  engine::ScopedConnection _click;

  ENGINE_STATIC_RESET(AutoPilotButtonElement, ResetStatics);
};

}  // namespace airport
