/*
 * Ties a HUD button to a popup. OnEnable connects the click, a press locks the button and listens
 * for the popup manager's Closed event, and that event unlocks it again. Both connections live
 * only while the component is enabled.
 */
#include "ui/hud/WelcomeBackPopUpButtonElement.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "playerdata/GameConfig.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/WelcomeBackPopUp.h"

namespace airport {

void WelcomeBackPopUpButtonElement::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_button", _button); }

void WelcomeBackPopUpButtonElement::OnEnable() {
  // Returns before the click is connected, so a hidden button holds no subscription.
  if (!GameConfig::NewAirportsEnabled()) {
    GetGameObject().SetActive(false);
    return;
  }
  if (engine::Button* b = _button.Get())
    _click = b->OnClick.Add(*this, &WelcomeBackPopUpButtonElement::OpenWelcomeBackPopup);
}

void WelcomeBackPopUpButtonElement::OnDisable() {
  _click.Disconnect();
  _closed.Disconnect();
}

void WelcomeBackPopUpButtonElement::ToggleInteractable(bool interactable) {
  if (engine::Button* b = _button.Get()) b->SetInteractable(interactable);
}

void WelcomeBackPopUpButtonElement::OpenWelcomeBackPopup() {
  PopupManager* popups = Nav::Popup();
  // The switch is asked again at each press because it may have changed since OnEnable; nothing is
  // locked yet when this returns.
  if (popups == nullptr || !GameConfig::NewAirportsEnabled()) return;
  // Locked only past the checks above, since nothing but a Closed event unlocks it.
  ToggleInteractable(false);
  // One subscription however often it is pressed.
  _closed = popups->Closed.Add(*this, &WelcomeBackPopUpButtonElement::PopUpClosed);
  popups->Open(GameContentTypes::WelcomeBackPopUp, NavigationType::Stack);
  WelcomeBackPopUp::WelcomeBackPopUpButton.Raise(false);
}

void WelcomeBackPopUpButtonElement::PopUpClosed(const std::string& contentType) {
  (void)contentType;
  ToggleInteractable(true);
}

}  // namespace airport
