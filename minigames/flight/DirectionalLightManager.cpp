/*
 * Switches between two light objects and remembers which one is current.
 */
#include "minigames/flight/DirectionalLightManager.h"

namespace airport {

void DirectionalLightManager::ToggleLight(MiniGameLight light) {
  engine::Handle<engine::GameObject> picked;
  if (light == MiniGameLight::FlightLight)
    picked = _flightGameLight;
  else if (light == MiniGameLight::AirportLight)
    picked = _airPortGameLight;
  else
    return;
  // Hiding comes before showing: picking the current light again would otherwise leave it off.
  if (engine::GameObject* current = _currentLight.Get()) current->SetActive(false);
  if (engine::GameObject* next = picked.Get()) next->SetActive(true);
  _currentLight = picked;
}

}  // namespace airport
