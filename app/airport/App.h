// The airport program's run: set-up from the options, the boot sequence, the main loop, the quit.
#pragma once

#include <functional>
#include <iosfwd>

#include "app/airport/Options.h"
#include "engine/content/ComponentRegistry.h"

namespace airport_app {

struct RunHooks {
  std::ostream* out = nullptr;  ///< info lines and the summary (null: standard output)
  std::ostream* err = nullptr;  ///< warnings, errors and failures (null: standard error)
  /// Asked between frames; true ends the run cleanly (the program wires SIGINT/SIGTERM here).
  std::function<bool()> stop;
};

/// Registers every component the content may name: the engine modules', the stand-ins', the
/// three lower subsystems' and the game's.
void RegisterContentComponents(engine::ComponentRegistry& registry);

/// Runs the game with `options` and returns the exit status: 0 after a clean quit, 1 when the
/// content or the data directory is unusable (with one clear line on `err`).
[[nodiscard]] int RunApp(const AppOptions& options, const RunHooks& hooks = {});

}  // namespace airport_app
