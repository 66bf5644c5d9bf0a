// A scripted thumb for headless play: it steers the player only through touches on the screen
// (press, drag the joystick, lift), along the walkable grid, toward goals it chooses from the level.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Goal.h"
#include "app/autoplay/GoalRule.h"
#include "app/autoplay/GoalTable.h"
#include "app/autoplay/ProgressReport.h"
#include "app/autoplay/ScriptedPlayerDef.h"
#include "app/autoplay/Thumb.h"

namespace engine {
class World;
}

namespace airport_app {

/// Drives the player of the running world's level. Tick between frames (the program's per-frame
/// hook, or a test's loop): it looks at the level, keeps or replaces its goal, and queues the touch
/// for the next frame. It never moves the player or pays by itself. The goals come from the goal
/// table: the first rule, in the table's order, that finds one in the level now gives it.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::World& world, ScriptedPlayerDef def = {});
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Tick();
  /// Seconds of simulated time spent in each airport, in the order they were played (the one in
  /// play up to now).
  [[nodiscard]] std::vector<std::pair<std::string, double>> AirportTimes() const { return _report.AirportTimes(); }
  [[nodiscard]] AutoplayProgress Progress() const { return _report.Progress(); }
  /// The summary: the start and end figures and how many goals of each kind were reached.
  [[nodiscard]] std::string Summary() const { return _report.Summary(); }
  [[nodiscard]] const Goal* CurrentGoal() const { return _rule != nullptr ? &_pursuit.goal : nullptr; }
  [[nodiscard]] int Reached(GoalKind kind) const { return _report.Reached(kind); }

 private:
  [[nodiscard]] bool ChooseGoal();
  /// A rule that interrupts found a goal: the goal in pursuit gives way to it.
  [[nodiscard]] bool Interrupted();
  /// A popup whose background covers the touch area is in the way: the thumb lifts, the popup's
  /// answer (if one takes it) steps, and once it is done the thumb presses its close button when
  /// that shows. True while one is in the way.
  [[nodiscard]] bool PopupInTheWay();
  void Walk();
  void Hold();
  void EndGoal(bool reached);
  /// No goal any more (it is gone with its level, or gave way), neither reached nor dropped.
  void ForgetGoal();

  engine::World& _world;
  ScriptedPlayerDef _def;
  Thumb _thumb;
  GoalContext _ctx;
  ProgressReport _report;
  std::vector<GoalTableEntry> _rules;
  std::vector<std::unique_ptr<PopupAnswer>> _answers;
  GoalRule* _rule = nullptr;  ///< the rule of the goal in pursuit; null without one
  Pursuit _pursuit;
  bool _started = false;
  double _nextWakeLook = 0;
  double _nextChoice = 0;  ///< after a look that found nothing to do, the next look
};

}  // namespace airport_app
