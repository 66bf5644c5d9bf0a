// The scripted player's thumb: it presses where the screen shows no button, drags the joystick
// toward the next point of a path on the walkable grid, and lifts.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class World;
}

namespace airport {
class PlayerController;
}

namespace airport_app {

class Thumb {
 public:
  explicit Thumb(engine::World& world) : _world(world) {}

  /// Notes where the player stands now, so that the stuck test starts from here.
  void Start(engine::Vector3 at);
  /// One touch toward `target` from `at`: a new path every `rethinkEvery` seconds (scaled time),
  /// then a press, or a drag toward the path's next point (at the target itself when near).
  void WalkToward(const airport::PlayerController* player, engine::Vector3 at, engine::Vector3 target,
                  double rethinkEvery);
  /// True while pressing and the player has not moved for a while; each move restarts the count.
  [[nodiscard]] bool Stuck(engine::Vector3 at);
  /// The stuck count starts again from now.
  void RestartStuck();
  /// The next walk searches its path at once.
  void ForgetPath();
  /// Presses (where the screen is free), or drags the joystick toward `direction` (screen axes, x
  /// right, y up) as far as the thumb reaches.
  void Drag(const airport::PlayerController* player, engine::Vector2 direction);
  /// Keeps the finger down where it pressed, still (nothing when lifted).
  void HoldStill();
  /// Puts the finger down on a free point of the screen and keeps it there (nothing when pressed).
  void Press();
  void Lift();
  [[nodiscard]] bool Pressed() const { return _pressed; }
  /// A point of the screen where a press reaches the touch area (no button, offer or popup
  /// background over it); none when everything is covered.
  [[nodiscard]] std::optional<engine::Vector2> FindFreePressPoint() const;

 private:
  void Steer(const airport::PlayerController* player, engine::Vector3 worldDirection);
  /// A free point, else the screen's centre.
  [[nodiscard]] engine::Vector2 FreePressPoint() const;

  engine::World& _world;
  std::vector<engine::Vector3> _path;
  double _lastPath = -1;
  bool _pressed = false;
  engine::Vector2 _pressPoint;
  engine::Vector3 _lastPosition;
  double _lastMoved = 0;
};

}  // namespace airport_app
