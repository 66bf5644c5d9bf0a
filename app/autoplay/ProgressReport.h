// What the scripted player reports: a progress line per interval, the line on leaving and on
// arriving in an airport, the time spent in each, and the summary at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Goal.h"
#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace airport_app {

struct ScriptedPlayerDef;

/// One progress line's figures.
struct AutoplayProgress {
  double seconds = 0;        ///< simulated (scaled) time
  std::int64_t balance = 0;  ///< tickets
  int buildingsOpened = 0;   ///< opened buildings of the level in play
  int passengersServed = 0;  ///< passengers served by the stage buildings since the start
  std::int32_t playerLevel = 0;
  std::string airport;  ///< the airport in play ("Zone1" ..), empty before the first level
};
[[nodiscard]] std::string Describe(const AutoplayProgress& p);

class ProgressReport {
 public:
  ProgressReport(engine::World& world, const ScriptedPlayerDef& def);

  /// The figures to compare with at the end: those of the level in play, once it is there.
  void Start();
  /// The progress line (and its trace) when the interval is up.
  void Tick();
  /// Notes an airport change: closes the last airport's time with its line ("left .. with
  /// `departureShare` buildings opened") and opens the new one's. True when the airport changed.
  bool FollowAirport(std::pair<int, int> departureShare);
  /// Simulated time the airport in play came into play.
  [[nodiscard]] double ArrivedAt() const { return _airports.back().second; }
  [[nodiscard]] bool Announced() const { return _announced; }
  /// The line on arriving in an airport, once its level has settled.
  void Announce();
  void NoteReached(GoalKind kind) { ++_reached[static_cast<std::size_t>(kind)]; }
  [[nodiscard]] int Reached(GoalKind kind) const { return _reached[static_cast<std::size_t>(kind)]; }

  /// Seconds of simulated time spent in each airport, in the order they were played (the one in
  /// play up to now).
  [[nodiscard]] std::vector<std::pair<std::string, double>> AirportTimes() const;
  [[nodiscard]] AutoplayProgress Progress() const;
  /// The summary: the start and end figures and how many goals of each kind were reached.
  [[nodiscard]] std::string Summary() const;

 private:
  engine::World& _world;
  const ScriptedPlayerDef& _def;
  double _nextReport = 0;
  int _served = 0;
  std::array<int, kGoalKinds> _reached{};
  /// Each airport played: its name and the simulated time it came into play.
  std::vector<std::pair<std::string, double>> _airports;
  bool _announced = false;
  AutoplayProgress _start;
  engine::ScopedConnection _servedConnection;
};

}  // namespace airport_app
