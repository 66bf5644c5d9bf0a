/*
 * Runs the game in a window by wrapping the stop hook, which RunApp asks between frames:
 * RunWindowed opens the window, RunAppInWindow draws and reads input inside that hook.
 */
#include "app/airport/WindowRun.h"

#include <iostream>
#include <string>

#include "engine/core/World.h"
#include "engine/window/GameWindow.h"

namespace airport_app {

int RunAppInWindow(const AppOptions& options, engine::GameWindow& window, const RunHooks& hooks) {
  RunHooks windowed = hooks;
  // Capturing by reference works because RunApp returns before window and hooks go away. The
  // caller's own stop is asked even when the window has just closed.
  windowed.stop = [&window, &hooks] {
    bool closed = false;
    if (engine::World* world = engine::World::Current()) {
      window.Present(*world);
      closed = window.Pump(*world);
    }
    const bool asked = hooks.stop && hooks.stop();
    return closed || asked;
  };
  return RunApp(options, windowed);
}

int RunWindowed(const AppOptions& options, const RunHooks& hooks) {
  std::ostream& err = hooks.err != nullptr ? *hooks.err : std::cerr;
  engine::WindowDef def;
  def.width = options.windowWidth;
  def.height = options.windowHeight;
  def.vsync = options.live;
  def.keepFrames = !options.screenshot.empty();
  engine::GameWindow window(def);
  std::string why;
  if (!window.Open(why)) {
    err << "airport: no window: " << why << "\n";
    return 1;
  }
  const int status = RunAppInWindow(options, window, hooks);
  if (!options.screenshot.empty() && !window.SaveLastFrame(options.screenshot)) {
    err << "airport: couldn't save the last frame as '" << options.screenshot << "'\n";
    // A failed save turns a clean 0 into 1 but keeps a failure status from the run.
    return status != 0 ? status : 1;
  }
  return status;
}

}  // namespace airport_app
