#include "minigames/switching/FlightMiniGame.h"

#include "airport/game/LevelBehaviour.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

void FlightMiniGame::Awake() {
  LevelBehaviour* level = LevelBehaviour::Instance();
  const AirportMiniGame* airport =
      level != nullptr ? level->GetGameObject().GetComponentInChildren<AirportMiniGame>(true) : nullptr;
  if (airport != nullptr) _outsideFloors = airport->OutsideFloors();
}

void FlightMiniGame::OnEnable() { ShowOutsideFloors(false); }

void FlightMiniGame::OnDisable() { ShowOutsideFloors(true); }

void FlightMiniGame::Update() {
  MiniGameController* switcher = MiniGameController::Instance();
  if (switcher == nullptr || switcher->IsSwitching() || switcher->currentMiniGameType != MiniGameType::Flight) return;
  // The landing, at once: the way back is the landing's own request.
  switcher->SwitchMiniGame(MiniGameType::AirPort, std::string());
}

void FlightMiniGame::ShowOutsideFloors(bool shown) {
  for (const engine::Handle<engine::GameObject>& floor : _outsideFloors)
    if (engine::GameObject* go = floor.Get()) go->SetActive(shown);
}

}  // namespace airport
