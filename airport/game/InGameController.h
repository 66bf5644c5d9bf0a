// Owns the playable level: which level and airport are current, the level start, its dispose and airport travel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "airport/game/AirportZone.h"
#include "airport/game/LevelBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// Lives in the main scene for the whole run. Every delay here (0.2 s, 0.5 s, one frame) is a
/// delayed call on the real-time clock, so a time scale of 0 does not hold it back.
///
/// A start plays the level of the airport last occupied (`PlayerData.LastOccupiedAirport`, 0 for
/// the first airport): when that is not the airport of `_defaultLevel`, the default level is
/// destroyed and a copy of the saved airport's level resource takes its place. `_defaultLevel`
/// is thus the level of a new game.
class InGameController final : public SingletonBehaviour<InGameController> {
  ENGINE_COMPONENT(InGameController, "InGameController")

 public:
  /// The dispose signal: every level object that holds routines, tweens or subscriptions cleans
  /// itself up here. Raised once per dispose, before the 0.5 s wait that destroys the level.
  static inline engine::Event<> LevelDisposed;
  /// Raised by StartGame: once per start of the game, never by an airport change.
  static inline engine::Event<> GameStarted;
  /// (success) Raised at the end of the end-of-level loop.
  static inline engine::Event<bool> GameEnded;
  /// Drops every subscriber of the static events (a new run in the same process).
  static void ResetStatics();
  /// Declared, never raised.
  engine::Event<> LevelLoaded;
  /// Raised when a level resource has loaded (null when it holds no level).
  engine::Event<LevelBehaviour*> OnLevelLoadComplete;

  /// 0.2 s of real time later initialises the current level; its on-initialised action changes the
  /// panel to "InGamePanel", calls StartGame and then `callback`.
  void Initialize(std::function<void()> callback = {});
  /// Subscribes OnLevelCompleted to LevelBehaviour::Completed and raises GameStarted.
  void StartGame();
  /// Disposes the current level: hired staff, every tween, LevelDisposed; 0.5 s of real time later
  /// the level's pooled objects go back, its object is destroyed, unused resources are freed and
  /// `callback` runs.
  void Dispose(std::function<void()> callback = {});
  /// Travels to `zone` behind the screen fade (nothing when it is the current one). A change asked
  /// while one runs is ignored with a log line. `PlayerData.LastOccupiedAirport` and `CurrentZone`
  /// change at its very end; `callback` runs then.
  void ChangeZone(AirportZone zone, std::function<void()> callback = {});
  /// The level template of "Levels/Level_{n}" for the zone (the caller instantiates it); null when
  /// the resource is missing or holds no level.
  LevelBehaviour* GetLevelToLoad(AirportZone zone);
  /// The player-level loader (no flow uses it): from `_levelList` at (level - 1) modulo its length,
  /// or "Levels/Level_{level}".
  LevelBehaviour* GetLevelToLoad(std::int32_t playerLevel, bool loadFromList);
  void OnLevelCompleted(bool success);
  void EndGame(bool success);

  [[nodiscard]] const std::vector<std::string>& Levels() const { return _levelList; }
  /// True from a ChangeZone's start until its end.
  [[nodiscard]] bool IsChangingZone() const { return changingZone_; }

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<std::string> _levelList;
  engine::Handle<LevelBehaviour> CurrentLevel;
  AirportZone CurrentZone = AirportZone::Zone1;
  engine::Handle<LevelBehaviour> _defaultLevel;

 protected:
  void OnAwake() override;

 private:
  /// At the first initialisation: the saved airport's level replaces the default one.
  void ChooseStartLevel();
  void InitializeCurrentLevel(std::function<void()> callback);
  LevelBehaviour* InstantiateLevel(AirportZone zone);
  LevelBehaviour* LoadLevel(const std::string& path);
  void ChangeZoneAfterDispose(AirportZone zone, std::function<void()> callback);
  void LoadZone(AirportZone zone, std::function<void()> callback);
  static engine::Routine EndOfLevelRoutine(bool success);

  engine::Connection completedConnection_;
  bool startChosen_ = false;
  bool changingZone_ = false;
  bool disposing_ = false;
  /// The initialisation that waits for a dispose to finish (the level-end path).
  std::function<void()> afterDispose_;
  std::string endOfLevelKey_;

  ENGINE_STATIC_RESET(InGameController, ResetStatics);
};

}  // namespace airport
