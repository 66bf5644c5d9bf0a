/*
 * Ties the flight's scenery to the active state of its root, so MiniGameController starts and
 * stops it just by showing or hiding that root. Awake fetches the airport's outside floors, which
 * OnEnable hides and OnDisable brings back. Update matters only for a root without a plane and
 * then requests the return itself.
 */
#include "minigames/switching/FlightMiniGame.h"

#include "airport/game/LevelBehaviour.h"
#include "minigames/flight/DirectionalLightManager.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

// The floor list is left out of the copy, as Awake fills it from the level.
FlightMiniGame::FlightMiniGame(const FlightMiniGame& other)
    : MiniGame(other),
      _dropOffPointManager(other._dropOffPointManager),
      _planeMotionBehaviour(other._planeMotionBehaviour) {}

void FlightMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  engine::Field(v, "_dropOffPointManager", _dropOffPointManager);
  engine::Field(v, "_planeMotionBehaviour", _planeMotionBehaviour);
}

void FlightMiniGame::Awake() {
  LevelBehaviour* level = LevelBehaviour::Instance();
  const AirportMiniGame* airport =
      level != nullptr ? level->GetGameObject().GetComponentInChildren<AirportMiniGame>(true) : nullptr;
  // With no level or airport game the list keeps its contents, and an empty one makes hiding the
  // floors do nothing.
  if (airport != nullptr) _outsideFloors = airport->OutsideFloors();
}

void FlightMiniGame::OnEnable() {
  if (DirectionalLightManager* lights = DirectionalLightManager::BoundInstance())
    lights->ToggleLight(MiniGameLight::FlightLight);
  if (DropOffPointManager* dropOffs = _dropOffPointManager.Get()) dropOffs->InitializeRandomPreset();
  if (PlaneMotionBehaviour* plane = _planeMotionBehaviour.Get()) plane->Initialize();
  ShowOutsideFloors(false);
}

// Undoes the light and the floors; the drop-off points and the plane are prepared afresh on the
// next showing.
void FlightMiniGame::OnDisable() {
  if (DirectionalLightManager* lights = DirectionalLightManager::BoundInstance())
    lights->ToggleLight(MiniGameLight::AirportLight);
  ShowOutsideFloors(true);
}

void FlightMiniGame::Update() {
  if (_planeMotionBehaviour.Get() != nullptr) return;  // the plane's landing ends the flight
  MiniGameController* switcher = MiniGameController::Instance();
  // A request made during a switch would be ignored, so this waits until the entry is over. Once
  // the request is accepted IsSwitching is true, which stops further requests on the following
  // frames.
  if (switcher == nullptr || switcher->IsSwitching() || switcher->currentMiniGameType != MiniGameType::Flight) return;
  // Broken content, no plane to fly: it lands at once, through the landing's own request.
  switcher->SwitchMiniGame(MiniGameType::AirPort, std::string());
}

void FlightMiniGame::ShowOutsideFloors(bool shown) {
  for (const engine::Handle<engine::GameObject>& floor : _outsideFloors)
    if (engine::GameObject* go = floor.Get()) go->SetActive(shown);
}

}  // namespace airport
