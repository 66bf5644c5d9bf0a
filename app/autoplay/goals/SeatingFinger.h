// The scripted player's finger in the seating game: it carries each waiting passenger onto a
// free seat through the touch input.
#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {
class World;
}

namespace airport {
class RagdollPassengerController;
class VehicleSeatBehaviour;
}  // namespace airport

namespace airport_app {

class GoalContext;

/// Presses on the waiting passenger, drags it over a free seat (the one it asks for when that one
/// is free), and lifts once the passenger hangs over the seat. A press that held nothing, or a
/// carry that takes too long, is lifted and tried again.
class SeatingFinger {
 public:
  explicit SeatingFinger(engine::World& world) : _world(world) {}

  /// One tick while the seating game is played.
  void Tick();
  /// Lifts the finger (the game is over).
  void Reset();
  /// Passengers carried onto a seat.
  [[nodiscard]] int Carried() const { return _carried; }

 private:
  enum class Step { Idle, Pressed, Dragging };

  /// The screen point a drag must reach for the held passenger to hang over the seat.
  [[nodiscard]] bool SeatScreenPoint(engine::Vector2& point) const;
  void Release();

  engine::World& _world;
  Step _step = Step::Idle;
  engine::Handle<airport::RagdollPassengerController> _passenger;
  engine::Handle<airport::VehicleSeatBehaviour> _seat;
  engine::Handle<airport::RagdollPassengerController> _seen;  ///< waiting since the last tick
  double _since = 0;
  int _carried = 0;
};

/// A goal's turn in the seating game it waits out (the pilot door's, the bus stop's): one finger,
/// made anew for each world.
class SeatingPlay {
 public:
  /// While a switch runs or a mini-game shows, true: in a seating game the thumb is lifted and the
  /// finger carries its passengers. Back at the airport, false, with the finger lifted.
  bool Play(GoalContext& ctx);
  void Reset();

 private:
  engine::World* _world = nullptr;
  std::optional<SeatingFinger> _finger;
};

}  // namespace airport_app
