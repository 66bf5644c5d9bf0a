// The flight over the globe as one of the level's games: its scenery while its root is shown.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

class DropOffPointManager;
class PlaneMotionBehaviour;

/// On the flight root. The flight runs from the activation of its root; its start and end hooks
/// are empty. Shown, it switches to the flight's light, prepares a random set of drop-off points,
/// readies the plane and hides every outside floor of the airport; hidden, it switches back to the
/// airport's light and shows the floors again. A flight root without its plane (broken content)
/// lands as soon as the switch into the flight is over.
class FlightMiniGame final : public MiniGame {
  ENGINE_COMPONENT(FlightMiniGame, "FlightMiniGame")

 public:
  FlightMiniGame() : MiniGame(MiniGameType::Flight) {}
  FlightMiniGame(const FlightMiniGame& other);

  /// Copies the outside floors of the airport game among the current level's children.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<DropOffPointManager> _dropOffPointManager;
  engine::Handle<PlaneMotionBehaviour> _planeMotionBehaviour;
  std::vector<engine::Handle<engine::GameObject>> _outsideFloors;

 private:
  void ShowOutsideFloors(bool shown);
};

}  // namespace airport
