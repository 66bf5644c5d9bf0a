// The quit flag of the program, set from the signal handler.
#include "app/airport/QuitSignal.h"

#include <csignal>

namespace airport_app {

namespace {

// The one process-wide flag a signal handler may touch: written by the handler, read by the loop.
volatile std::sig_atomic_t g_quitSignal = 0;

extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }

}  // namespace

bool InstallQuitSignalHandlers() {
  g_quitSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // file and network calls go on; the loop stops between frames
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

bool QuitSignalReceived() { return g_quitSignal != 0; }

}  // namespace airport_app
