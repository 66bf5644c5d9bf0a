/*
 * Hands one registry to the registration functions of the game's six folders in turn, so a
 * component type added inside a folder reaches content through that folder's own function, without
 * a change here.
 */
#include "app/airport/GameComponents.h"

#include "airport/AirportComponents.h"
#include "characters/CharacterComponents.h"
#include "economy/EconomyComponents.h"
#include "minigames/MiniGameComponents.h"
#include "progression/ProgressionComponents.h"
#include "ui/UiComponents.h"

namespace airport_app {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  airport::RegisterAirportComponents(registry);
  airport::RegisterCharacterComponents(registry);
  airport::RegisterEconomyComponents(registry);
  airport::RegisterUiComponents(registry);
  airport::RegisterProgressionComponents(registry);
  airport::RegisterMiniGameComponents(registry);
}

}  // namespace airport_app
