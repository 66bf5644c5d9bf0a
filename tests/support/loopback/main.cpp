// Runs the loopback game-management server until interrupted, printing one line per request.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/loopback/LoopbackServer.h"

namespace {

// Turns the command line and one environment variable into a ServerDef, starts the server with it
// and then sleeps. The signal handler only sets this flag, which the waiting loop in main reads
// before Stop is called. The exit code is 0 after a signal or --help, 2 for bad arguments or
// settings and 1 when the port cannot be bound.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: loopback_server [--port N] [--game-id N] [--settings FILE]\n"
               "  FILE: a JSON object whose \"settings\" and \"gameSettings\" objects replace what the\n"
               "  handshake reply carries (for example scripts/autoplay-settings.json).\n"
               "  The secret key to check is read from the environment variable LOOPBACK_SECRET_KEY;\n"
               "  without it the head fields are not checked.\n");
}

}  // namespace

int main(int argc, char** argv) {
  loopback::ServerDef def;
  def.port = 8780;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, fails the i + 1 test, falls through to the final
    // branch and ends with 2.
    if (a == "--port" && i + 1 < argc) {
      def.port = std::atoi(argv[++i]);
    } else if (a == "--game-id" && i + 1 < argc) {
      def.gameId = std::atoll(argv[++i]);
    } else if (a == "--settings" && i + 1 < argc) {
      if (std::string error; !loopback::LoadSettings(argv[++i], def, &error)) {
        std::fprintf(stderr, "loopback_server: %s\n", error.c_str());
        return 2;
      }
    } else {
      Usage();
      return a == "--help" ? 0 : 2;
    }
  }
  // An empty variable counts as unset, so the head fields stay unchecked.
  if (const char* key = std::getenv("LOOPBACK_SECRET_KEY"); key != nullptr && key[0] != '\0') def.secretKey = key;

  loopback::Server server(def);
  // Field names only: values may hold the secret key and device identifiers.
  server.SetObserver([](const loopback::LoggedRequest& r) {
    std::string line = r.method + " " + r.endpoint + (r.secretOk ? "" : " (head fields refused)") + ":";
    for (const auto& name : r.FieldNames()) line += " " + name;
    std::fprintf(stdout, "%s\n", line.c_str());
    // Without the flush, a pipe or a file would get the lines only when the buffer fills.
    std::fflush(stdout);
  });
  // The observer is set before this, so the very first request is printed too.
  if (!server.Start()) {
    std::fprintf(stderr, "loopback_server: cannot listen on 127.0.0.1:%d\n", def.port);
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::fprintf(stdout, "loopback game-management server on %s (run: airport --server %s)\n", server.BaseUrl().c_str(),
               server.BaseUrl().c_str());
  std::fflush(stdout);
  // The server runs on its own threads; this one only waits for a signal.
  while (g_stop == 0) pause();
  server.Stop();
  return 0;
}
