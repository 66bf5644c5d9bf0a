// Test fixture: a world on the simulated clock that tests step frame by frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine::test {

/// Owns a World with a simulated wall clock and captured, silent log. Every registered static is
/// reset before the world is made and after it is gone, so worlds in a row share nothing.
class SimWorld {
 public:
  explicit SimWorld(WorldDef def = {});

  World& world() { return world_; }
  World* operator->() { return &world_; }

  /// One frame of `dt` seconds of real time.
  void Step(double dt = 1.0 / 60.0) { world_.Step(dt); }
  void RunFrames(int n, double dt = 1.0 / 60.0);
  /// Runs frames of 1/fps real seconds until `seconds` of real time have passed.
  void RunFor(double seconds, double fps = 60.0);
  /// Runs frames until `pred` holds; false when `timeoutSeconds` of real time passed first.
  bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds, double fps = 60.0);
  /// Runs frames until `seconds` of scaled game time have passed (the time scale must be > 0).
  void RunForScaled(double seconds, double fps = 60.0);

  void SetTimeScale(float s) { world_.SetTimeScale(s); }
  SimulatedWallClock& Clock();
  void JumpDays(double days) { Clock().JumpDays(days); }

  void Pause() { world_.SendApplicationPause(true); }
  void Resume() { world_.SendApplicationPause(false); }
  /// The app goes to the background: focus(false), then pause(true).
  void GoToBackground() {
    world_.SendApplicationFocus(false);
    world_.SendApplicationPause(true);
  }
  /// The app comes back: pause(false), then focus(true).
  void ComeToForeground() {
    world_.SendApplicationPause(false);
    world_.SendApplicationFocus(true);
  }
  void Quit() { world_.Quit(); }

  [[nodiscard]] const std::vector<LogEntry>& Logs() const { return log().Captured(); }
  [[nodiscard]] std::vector<std::string> Logs(LogType type) const { return log().CapturedTexts(type); }
  [[nodiscard]] bool Logged(LogType type, std::string_view part) const { return log().Contains(type, part); }
  void ClearLogs() { world_.GetLog().ClearCaptured(); }

 private:
  [[nodiscard]] const Log& log() const { return const_cast<World&>(world_).GetLog(); }
  // Declared before the world: made first and gone last.
  struct StaticsReset {
    StaticsReset();
    ~StaticsReset();
    StaticsReset(const StaticsReset&) = delete;
    StaticsReset& operator=(const StaticsReset&) = delete;
  };
  StaticsReset statics_;
  World world_;
};

}  // namespace engine::test
