// Command-line options of the airport program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace airport_app {

struct AppOptions {
  std::string contentDir;                 ///< empty: ./content, else the source tree's content
  std::string dataDir;                    ///< empty: $XDG_DATA_HOME/airport or ~/.local/share/airport
  std::optional<double> seconds;          ///< how long to run; none: 60 s simulated, no limit live
  bool live = false;                      ///< wall clock, paced to the frame rate
  std::string serverUrl;                  ///< game-management server, for the services SDK
  std::optional<std::uint64_t> seed;      ///< game random stream; none: from the clock
  bool help = false;
};

struct ParseResult {
  AppOptions options;
  std::string error;  ///< empty when the command line was understood
};

/// Parses `args` (without the program name). Unknown flags and bad values are errors.
[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);

[[nodiscard]] std::string Usage();

/// The data directory when none is given: `xdgDataHome`/airport, else `home`/.local/share/airport;
/// empty when neither is set.
[[nodiscard]] std::string DefaultDataDir(const char* xdgDataHome, const char* home);

}  // namespace airport_app
