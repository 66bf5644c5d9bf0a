// The scripted player's settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace airport_app {

/// Settings; adjust the defaults.
struct ScriptedPlayerDef {
  double reportEvery = 60;     ///< seconds of simulated time between progress lines
  double serveFor = 12;        ///< seconds spent working a building before choosing again
  double giveUpAfter = 25;     ///< seconds a goal may take before it is dropped
  double rethinkEvery = 0.5;   ///< seconds between path searches while walking
  float arriveWithin = 0.35f;  ///< distance at which a walk has arrived
  /// A pile is worth the walk from this many pieces (always, when nothing else is to do).
  int pileWorthPieces = 6;
  /// Once the travel pad shows, nothing more is bought and the player travels with at least this
  /// balance (enough for the next airport's first check-in, waiting area and security).
  std::int64_t travelReserve = 150;
  /// Each progress line (without a newline).
  std::function<void(const std::string&)> onLine;
  /// When set, a line per goal chosen and ended (for teaching the player more).
  std::function<void(const std::string&)> onTrace;
};

}  // namespace airport_app
