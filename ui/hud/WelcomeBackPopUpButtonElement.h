// The HUD's welcome-back button: opens the airport income popup.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace airport {

/// Hides its object when enabled with `GameConfig.NewAirportsEnabled` off. A press opens
/// "WelcomeBackPopUp" at once (Stack) with the header "Airport Income!"; the button stays
/// non-interactable until a popup closes.
class WelcomeBackPopUpButtonElement final : public engine::Component {
  ENGINE_COMPONENT(WelcomeBackPopUpButtonElement, "WelcomeBackPopUpButtonElement")

 public:
  void OpenWelcomeBackPopup();
  /// Any popup closed: the button takes presses again.
  void PopUpClosed(const std::string& contentType);
  void ToggleInteractable(bool interactable);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::Button> _button;

 private:
  engine::ScopedConnection _click;
  engine::ScopedConnection _closed;
};

}  // namespace airport
