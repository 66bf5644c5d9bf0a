// A run of the game from the real content on the game-run fixture: the program's start, then the boot scene.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "airport/game/InGameController.h"
#include "app/airport/App.h"
#include "foundation/log/QorLog.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport::test {

/// The game-run fixture with the real content folder and every component the program registers;
/// the game's statics start fresh with it and end with it, and the services' debug lines are off as
/// in a plain run of the program. Boot() starts as the program does. As
/// with the fixture, ending a run is a killed process: quit the world first for a normal quit.
class LevelRun : public GameRun {
 public:
  explicit LevelRun(const TempFolder& install, GameRunDef def = {}) : GameRun(install, std::move(def)) {
    QorLog::IsDebugModeOn = false;  // as the program runs without --debug
    InstallContent(AIRPORT_CONTENT_DIR, airport_app::RegisterContentComponents);
  }
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  /// The game-management controller, the saved statistics, then the boot scene.
  void Boot() {
    Start();
    ASSERT_TRUE(LoadFirstScene("Boot"));
  }

  /// Runs until the main scene plays a level (at most `seconds` of game time).
  [[nodiscard]] bool RunUntilLevelInPlay(double seconds = 5.0) {
    return sim().RunUntil(
        [] { return InGameController::Instance() != nullptr && InGameController::Instance()->CurrentLevel; }, seconds);
  }
};

}  // namespace airport::test
