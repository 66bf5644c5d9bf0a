// The base of the three games a level shows: the airport itself, the flight and the seating game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

/// A scene component on the root object of its game. The switch finds the games by
/// `miniGameType` and calls their hooks; every hook is empty here.
class MiniGame : public engine::Component {
 public:
  /// Nothing calls it.
  virtual void Initialize() {}
  virtual void StartMiniGame() {}
  virtual void StartMiniGame(VehicleEnvironment /*vehicleEnvironment*/) {}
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

}  // namespace airport
