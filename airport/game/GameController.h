// Hands the game over from start-up to the level: statistics, banner, analytics, the services gate, level bookkeeping.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// Lives in the main scene. Its one-time initialiser loads the statistics (when start-up has not
/// yet), switches multi-touch off, starts the banner and the analytics backend and waits at the
/// services gate; when the gate opens the game is initialised and the level follows.
class GameController final : public SingletonBehaviour<GameController> {
  ENGINE_COMPONENT(GameController, "GameController")

 public:
  /// Raised by InsufficientFunds.
  static inline engine::Event<> InsufficientFundOccured;
  /// (new value) Raised by the IsInitialized setter when the value changes.
  static inline engine::Event<bool> Initialized;
  /// Drops every subscriber of the static events (a new run in the same process).
  static void ResetStatics();

  [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
  void SetIsInitialized(bool value);

  /// IsInitialized true, then LoadMiniGame.
  void InitializeGame();
  /// Initialises the current level (InGameController::Initialize) and subscribes OnGameStarted
  /// and OnGameEnded to the level signals.
  void LoadMiniGame();
  /// Runs `action` now when initialised, else once when IsInitialized becomes true.
  void DoAfterInitialized(std::function<void()> action);
  /// Opens the level-progress step; runs once per subscription.
  void OnGameStarted();
  /// The bookkeeping of a finished level, then the level is disposed and started again.
  void OnGameEnded(bool success);
  void InsufficientFunds();
  void StartBanner();
  void BannerToggle(bool visible);
  void ToggleConfettiCam(bool isActive);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _confettiCam;
  bool _isInitialized = false;

 protected:
  void OnAwake() override;

 private:
  engine::Connection startedConnection_;
  engine::Connection endedConnection_;

  ENGINE_STATIC_RESET(GameController, ResetStatics);
};

}  // namespace airport
