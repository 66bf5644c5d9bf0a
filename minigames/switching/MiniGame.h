// The family of games a level shows: the airport itself, the flight and the seating game.
#pragma once

#include "engine/core/Component.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

/// Base of the three games; `miniGameType` says which one it is.
class MiniGame : public engine::Component {
 public:
  virtual void StartMiniGame() {}
  virtual void EndMiniGame() {}

  void VisitFields(engine::FieldVisitor& v) override {
    Component::VisitFields(v);
    engine::Field(v, "miniGameType", miniGameType);
  }

  MiniGameType miniGameType = MiniGameType::AirPort;

 protected:
  explicit MiniGame(MiniGameType type) : miniGameType(type) {}
  MiniGame(const MiniGame& other) = default;
};

class AirportMiniGame final : public MiniGame {
  ENGINE_COMPONENT(AirportMiniGame, "AirportMiniGame")
  AirportMiniGame() : MiniGame(MiniGameType::AirPort) {}
};
class FlightMiniGame final : public MiniGame {
  ENGINE_COMPONENT(FlightMiniGame, "FlightMiniGame")
  FlightMiniGame() : MiniGame(MiniGameType::Flight) {}
};
class RagdollMiniGame final : public MiniGame {
  ENGINE_COMPONENT(RagdollMiniGame, "RagdollMiniGame")
  RagdollMiniGame() : MiniGame(MiniGameType::Ragdoll) {}
};

}  // namespace airport
