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
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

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
  std::int32_t tutorialStep = 0;
  std::int32_t missionStep = -1;  ///< in mission mode; -1 otherwise
  int flights = 0;                ///< flights flown to their landing since the start
  std::string airport;            ///< the airport in play ("Zone1" ..), empty before the first level
  int seatingGames = 0;           ///< seating games played to their return since the start (shown once one was)
  int seated = 0;                 ///< passengers seated in them
};
[[nodiscard]] std::string Describe(const AutoplayProgress& p);

/// The buildings opened in one airport played: when it was announced (the saved ones by then) and
/// when last counted there.
struct AirportOpened {
  std::string airport;  ///< "Zone1" ..
  int atStart = 0;
  int atEnd = 0;
};

class ProgressReport {
 public:
  ProgressReport(engine::World& world, const ScriptedPlayerDef& def);

  /// The figures to compare with at the end, until the first airport is announced (which reads
  /// them again once the saved game has loaded).
  void Start();
  /// The progress line (and its trace) when the interval is up; a count of the opened buildings
  /// after each opening.
  void Tick();
  /// Notes an airport change once the new airport's level has started (so the main scene's level,
  /// which a saved game in another airport replaces before it starts, is never counted): closes
  /// the last airport's time with its line ("left .. with `departureShare` buildings opened") and
  /// opens the new one's. True when the airport changed.
  bool FollowAirport(std::pair<int, int> departureShare);
  /// An airport is in play (its level has started).
  [[nodiscard]] bool InPlay() const { return !_airports.empty(); }
  /// Simulated time the airport in play came into play (one must be in play).
  [[nodiscard]] double ArrivedAt() const { return _airports.back().second; }
  [[nodiscard]] bool Announced() const { return _announced; }
  /// The line on arriving in an airport, once its level has settled; the first one's figures are
  /// the start of the summary.
  void Announce();
  void NoteReached(GoalKind kind) { ++_reached[static_cast<std::size_t>(kind)]; }
  [[nodiscard]] int Reached(GoalKind kind) const { return _reached[static_cast<std::size_t>(kind)]; }

  /// Seconds of simulated time spent in each airport, in the order they were played (the one in
  /// play up to now).
  [[nodiscard]] std::vector<std::pair<std::string, double>> AirportTimes() const;
  [[nodiscard]] AutoplayProgress Progress() const;
  /// The buildings opened in each airport played, in the order first played.
  [[nodiscard]] const std::vector<AirportOpened>& OpenedPerAirport() const { return _opened; }
  /// The summary: the start and end figures (the buildings opened per airport played and in all of
  /// them), how many goals of each kind were reached and the time in each airport.
  [[nodiscard]] std::string Summary() const;

 private:
  engine::World& _world;
  const ScriptedPlayerDef& _def;
  double _nextReport = 0;
  int _served = 0;
  std::array<int, kGoalKinds> _reached{};
  /// Each airport played: its name and the simulated time it came into play.
  std::vector<std::pair<std::string, double>> _airports;
  /// Each airport's level resource ("Levels/Level_2"), beside `_airports`.
  std::vector<std::string> _airportLevels;
  bool _announced = false;
  AutoplayProgress _start;
  std::vector<AirportOpened> _opened;
  std::size_t _openedHere = 0;  ///< the entry of `_opened` of the airport in play
  bool _openedChanged = false;  ///< a building opened since the last count
  bool _startRead = false;      ///< the start figures are those of the first airport announced
  /// The level whose start was raised last: the airport in play once it is the current level.
  engine::Handle<engine::GameObject> _startedLevel;
  engine::ScopedConnection _servedConnection;
  engine::ScopedConnection _activatedConnection;
  engine::ScopedConnection _levelStartedConnection;
  int _seatingGames = 0;
  int _seated = 0;
  engine::ScopedConnection _seatingConnection;
  engine::ScopedConnection _seatedConnection;
};

}  // namespace airport_app
