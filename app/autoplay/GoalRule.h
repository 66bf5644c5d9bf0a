// One kind of goal of the scripted player: how to find one in the level, what it does on arrival
// and while standing there, and when it is reached or dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Goal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace airport {
class PlayerController;
}

namespace airport_app {

struct ScriptedPlayerDef;
class Thumb;

/// The goal in pursuit and how far it went.
struct Pursuit {
  enum class Phase : std::uint8_t { Walking, Holding };
  Goal goal;
  Phase phase = Phase::Walking;
  double started = 0;      ///< when the goal was chosen (or its walk last began), scaled time
  double holdStarted = 0;  ///< when the player arrived, or the hold last made progress
};

/// What the rules see and share: the world, the settings, the thumb, the player, and the objects
/// dropped for a while.
class GoalContext {
 public:
  GoalContext(engine::World& world, const ScriptedPlayerDef& def, Thumb& thumb)
      : _world(world), _def(def), _thumb(thumb) {}

  [[nodiscard]] engine::World& World() const { return _world; }
  [[nodiscard]] const ScriptedPlayerDef& Def() const { return _def; }
  [[nodiscard]] Thumb& GetThumb() const { return _thumb; }
  /// Scaled time.
  [[nodiscard]] double Now() const;
  /// The level's player (null between airports). A search walks the whole world, so the player
  /// found serves while it is there and active: a level holds one, and an airport's level is
  /// gone before the next one is made.
  [[nodiscard]] airport::PlayerController* Player() const;
  [[nodiscard]] engine::Vector3 PlayerPosition() const;

  /// The object was dropped as a goal lately and is left alone.
  [[nodiscard]] bool Dropped(const engine::GameObject& go) const;
  /// Leaves the object alone until `until` (scaled time; infinity: for good).
  void Drop(engine::Handle<engine::GameObject> go, double until);
  /// Forgets the drops that ran out or whose object is gone.
  void ExpireDrops();

  /// A line for teaching the player more (nothing unless asked for).
  void Trace(const std::string& text) const;

  /// The pad's share (opened, counted) when the last departure began.
  [[nodiscard]] std::pair<int, int> DepartureShare() const { return _departureShare; }
  void NoteDeparture(std::pair<int, int> share) { _departureShare = share; }

 private:
  engine::World& _world;
  const ScriptedPlayerDef& _def;
  Thumb& _thumb;
  std::vector<std::pair<engine::Handle<engine::GameObject>, double>> _dropped;
  std::pair<int, int> _departureShare;
  mutable engine::Handle<airport::PlayerController> _player;
};

/// One kind of goal. The chooser asks the rules in the table's order for a goal, then once more
/// for a last resort; the one it takes is pursued by walking to its target and holding there.
class GoalRule {
 public:
  enum class HoldOutcome : std::uint8_t { Stay, Reached, Dropped };

  virtual ~GoalRule() = default;

  /// A goal of this kind in the level now (its kind is set by the chooser); false when there is
  /// none worth it.
  [[nodiscard]] virtual bool Find(GoalContext& ctx, Goal& goal) = 0;
  /// When no rule found a goal: one of this kind that is worth little.
  [[nodiscard]] virtual bool FindLastResort(GoalContext& /*ctx*/, Goal& /*goal*/) { return false; }
  /// A goal of this kind ends a walk to a goal that gives way (the walk is dropped unreached).
  [[nodiscard]] virtual bool Interrupts() const { return false; }
  /// The goal gives way to a goal of a rule that interrupts.
  [[nodiscard]] virtual bool GivesWay() const { return false; }

  /// The goal was chosen.
  virtual void Begin(GoalContext& /*ctx*/, Pursuit& /*p*/) {}
  /// Before the walk or the hold of each tick (e.g. a new target once a load is picked up).
  virtual void Advance(GoalContext& /*ctx*/, Pursuit& /*p*/) {}
  /// While its object is there and active: the goal still stands (its work not done).
  [[nodiscard]] virtual bool Stands(GoalContext& /*ctx*/, const Pursuit& /*p*/) { return true; }
  /// The goal no longer stands: was it reached? Default: its object is still there and active.
  [[nodiscard]] virtual bool ReachedWhenDone(const Pursuit& p) const;
  /// The player has arrived at the target: the thumb lifts (a buy zone counts down while untouched).
  virtual void Arrive(GoalContext& ctx, Pursuit& p);
  /// Each tick standing at the target, `held` seconds after arriving or the last progress.
  [[nodiscard]] virtual HoldOutcome Hold(GoalContext& ctx, Pursuit& p, double held) = 0;
  /// The goal ended, reached or dropped.
  virtual void End(GoalContext& /*ctx*/, const Pursuit& /*p*/, bool /*reached*/) {}
};

}  // namespace airport_app
