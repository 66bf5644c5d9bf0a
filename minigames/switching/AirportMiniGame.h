// The airport as one of the level's games: the gate a mini-game left from, and the floors the flight hides.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/switching/MiniGame.h"

namespace airport {

/// On the level's airport root, which stays active throughout. Its own hooks are empty.
class AirportMiniGame final : public MiniGame {
  ENGINE_COMPONENT(AirportMiniGame, "AirportMiniGame")

 public:
  AirportMiniGame() : MiniGame(MiniGameType::AirPort) {}

  /// Entering a mini-game from the airport: the airport's end hook, then `landingGateId` kept.
  void PassFlightMiniGame(const std::string& landingGateId);
  /// Back from the plane (the flight, or the seating game played in the plane): the airport's
  /// start hook, then the gate kept on entry, when it is in use, draws its next quota and boards
  /// again. No such gate: nothing more.
  void ReturnMiniGameFromFlight();

  [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& OutsideFloors() const { return _outsideFloors; }

  void VisitFields(engine::FieldVisitor& v) override;

  /// The building id of the gate whose pilot door started the last mini-game.
  std::string LastUsedLandingGateId;
  /// The outdoor floor pieces the flight hides.
  std::vector<engine::Handle<engine::GameObject>> _outsideFloors;
};

}  // namespace airport
