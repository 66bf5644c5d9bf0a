// The airport program in a desktop window: the same run as headless, drawn and fed between frames.
#pragma once

#include "app/airport/App.h"
#include "app/airport/Options.h"

namespace engine {
class GameWindow;
}

namespace airport_app {

/// Runs the game as RunApp does, with `window` (open) drawing the world after every frame and
/// queuing its pointers and keys for the next; closing the window ends the run cleanly. The
/// window is asked before `hooks.stop`, so it changes no frame, rule or random draw.
[[nodiscard]] int RunAppInWindow(const AppOptions& options, engine::GameWindow& window, const RunHooks& hooks = {});

/// `airport --window`: opens a window of the options' size (swapping on the display's refresh
/// in a live run), runs, and saves the last frame when a screenshot was asked for. 1 with one
/// line on `err` when the window can't open or the screenshot can't be written.
[[nodiscard]] int RunWindowed(const AppOptions& options, const RunHooks& hooks = {});

}  // namespace airport_app
