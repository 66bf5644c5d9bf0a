// What the scripted player walks to and why: the kinds of goal and one goal found in the level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace airport_app {

/// What a goal asks of the player. A new kind is one more entry here, one rule file under goals/
/// and one row of the goal table (GoalTable.cpp), whose order is the order the chooser looks in.
enum class GoalKind : std::uint8_t {
  Buy,      ///< stand in the buy zone of the next link of the passengers' chain (saving for it), else
            ///< of the cheapest building the balance can pay
  Collect,  ///< walk over the fullest ticket pile
  Serve,    ///< work the opened building with the longest queue from its work spot
  Staff,    ///< stand on a staff zone and hire the role's first member through its popup's calls
  Carry,    ///< take the supply truck's boxes to the restaurant stock, or warehouse goods to a shelf
  Pilot,    ///< stand on a full gate's pilot door until the plane goes
  Travel,   ///< stand on the revealed travel pad until the next airport is in play
  Wake,     ///< walk into a member of staff asleep at its post
  /// now and then, tap the display's profit boost offer and watch its video
  Rewarded,
  Flight,   ///< while the plane's flight shows, steer it with the joystick toward its arrow
  Mission,  ///< what the active mission asks where the other goals would not (an upgrade, a hire, its building)
  Shuttle,  ///< load a boarding shuttle at its door; stand in a full one's drive-start zone, then hold the touch to the
            ///< road's end
  TicketBag,  ///< walk onto a landed ticket bag within reach; its popup's answer takes the offer
  Bus,        ///< stand on the bus stop's open door and seat the bus's passengers (and those of any seating
              ///< game that shows with no goal on it)
};
inline constexpr std::size_t kGoalKinds = 14;
/// The kind's name in the progress lines and the summary ("buy").
[[nodiscard]] const char* GoalKindName(GoalKind kind);

struct Goal {
  GoalKind kind = GoalKind::Serve;
  engine::Vector3 target;
  /// Walked to first when set: a pile is collected by walking onto it, so a player already at its
  /// edge steps off first.
  std::optional<engine::Vector3> via;
  /// The object the goal is about (a building, a pile); the goal ends when it is gone.
  engine::Handle<engine::GameObject> object;
  std::string name;
  /// Carry: where the load goes once it is picked up (the stock zone or the shelf's restock zone).
  std::optional<engine::Vector3> deliverTo;
  engine::Handle<engine::GameObject> deliverObject;
};

}  // namespace airport_app
