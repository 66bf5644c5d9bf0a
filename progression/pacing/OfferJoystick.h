// The on-screen joystick switched off while an offer popup holds the screen, and on again after.
#pragma once

#include "characters/input/InputController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"

namespace airport {

/// Off: a pointer release first, so the player stops, then the joystick is disabled. On: enabled.
/// Nothing without an input controller or joystick.
inline void ToggleOfferJoystick(bool on) {
  InputController* input = InputController::Instance();
  engine::Joystick* joystick = input != nullptr ? input->GetGameObject().GetComponent<engine::Joystick>() : nullptr;
  if (joystick == nullptr) return;
  if (!on) joystick->Release();
  joystick->SetEnabled(on);
}

}  // namespace airport
