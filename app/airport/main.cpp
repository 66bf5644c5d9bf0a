// The airport game: parses the command line and runs the game until it quits, headless or in a
// desktop window (in builds with the window libraries).
#include <iostream>
#include <string>
#include <vector>

#include "app/airport/App.h"
#include "app/airport/Options.h"
#include "app/airport/QuitSignal.h"
#ifdef AIRPORT_WITH_WINDOW
#include "app/airport/WindowRun.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const airport_app::ParseResult parsed = airport_app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "airport: " << parsed.error << "\n\n" << airport_app::Usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << airport_app::Usage();
    return 0;
  }
  // SIGINT and SIGTERM set a flag instead of killing the process; the loop reads it between
  // frames and the game quits cleanly.
  if (!airport_app::InstallQuitSignalHandlers()) std::cerr << "airport: cannot catch SIGINT/SIGTERM\n";
  airport_app::RunHooks hooks;
  hooks.stop = airport_app::QuitSignalReceived;
  if (parsed.options.window) {
#ifdef AIRPORT_WITH_WINDOW
    return airport_app::RunWindowed(parsed.options, hooks);
#else
    std::cerr << "airport: --window needs a build with SDL2, OpenGL, glm and Dear ImGui (scripts/setup installs "
                 "them)\n";
    return 2;
#endif
  }
  return airport_app::RunApp(parsed.options, hooks);
}
