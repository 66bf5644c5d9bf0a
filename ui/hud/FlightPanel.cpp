/*
 * Shows or hides two flight buttons, combining the caller's flag with the button's own GameConfig
 * switch, which is read again on each enabling call and skipped when the flag is off.
 */
#include "ui/hud/FlightPanel.h"

#include "playerdata/GameConfig.h"

namespace airport {

void FlightPanel::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_autoPilotButton", _autoPilotButton);
  engine::Field(v, "_homeButton", _homeButton);
}

void FlightPanel::Toggle(bool isEnabled) {
  if (engine::GameObject* button = _autoPilotButton.Get())
    button->SetActive(isEnabled && static_cast<bool>(GameConfig::AutoPilotEnabled()));
  if (engine::GameObject* button = _homeButton.Get())
    button->SetActive(isEnabled && static_cast<bool>(GameConfig::FlyingHomeButtonEnabled()));
}

}  // namespace airport
