// The flight over the globe as one of the level's games: its scenery while its root is shown.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

/// On the flight root. The flight runs from the activation of its root; its start and end hooks
/// are empty. Shown, it hides every outside floor of the airport; hidden, it shows them all again.
/// The plane, its steering and its drop-offs are not part of the game yet: the plane lands as
/// soon as the switch into the flight is over.
class FlightMiniGame final : public MiniGame {
  ENGINE_COMPONENT(FlightMiniGame, "FlightMiniGame")

 public:
  FlightMiniGame() : MiniGame(MiniGameType::Flight) {}

  /// Copies the outside floors of the airport game among the current level's children.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::vector<engine::Handle<engine::GameObject>> _outsideFloors;

 private:
  void ShowOutsideFloors(bool shown);
};

}  // namespace airport
