// The airport game, headless: parses the command line and runs the game until it quits.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/airport/App.h"
#include "app/airport/Options.h"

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
  // SIGINT and SIGTERM stay pending instead of killing the process; the loop sees them between
  // frames and the game quits cleanly.
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGINT);
  sigaddset(&quitSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
  airport_app::RunHooks hooks;
  hooks.stop = [] {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
  };
  return airport_app::RunApp(parsed.options, hooks);
}
