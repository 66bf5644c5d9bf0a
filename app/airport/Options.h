// Command-line options of the airport program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace airport_app {

struct AppOptions {
  std::string contentDir;             ///< empty: ./content, else the source tree's content
  std::string dataDir;                ///< empty: $XDG_DATA_HOME/airport or ~/.local/share/airport
  std::optional<double> seconds;      ///< how long to run; none: 600 s simulated, no limit live
  bool live = false;                  ///< wall clock, paced to the frame rate
  std::string serverUrl;              ///< game-management server, for the services SDK
  std::optional<std::uint64_t> seed;  ///< game random stream; none: from the clock
  bool debug = false;                 ///< the services SDK's debug switch (QorLog)
  bool autoplay = false;              ///< a scripted thumb plays: progress lines and a summary
  bool noAutoplay = false;            ///< --no-autoplay: nobody plays a simulated run
  bool window = false;                ///< --window: a desktop window draws the game
  int windowWidth = 540;              ///< --window-size WxH
  int windowHeight = 960;
  std::string screenshot;  ///< --screenshot FILE: the last drawn frame as a PNG at the end
  bool help = false;
};

struct ParseResult {
  AppOptions options;
  std::string error;  ///< empty when the command line was understood
};

/// Parses `args` (without the program name). Every option is read by one rule: a value is the
/// next argument (not one starting with "--") or follows '='; it is the whole text, with no blanks
/// around it; options without a value refuse one; each option is given once. Unknown options,
/// bad values and repeats are errors naming the option; an error never repeats what followed
/// '=' after an unknown name. A simulated run is played by the scripted thumb unless
/// --no-autoplay says otherwise; a live one only with --autoplay.
[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);

[[nodiscard]] std::string Usage();

/// The longest run --seconds takes: ten years of 365.25 days.
inline constexpr double kMaxRunSeconds = 10 * 365.25 * 86400;

/// The length of a simulated run given no --seconds: ten minutes.
inline constexpr double kDefaultSimulatedSeconds = 600;

/// The data directory when none is given: `xdgDataHome`/airport, else `home`/.local/share/airport;
/// empty when neither is set.
[[nodiscard]] std::string DefaultDataDir(const char* xdgDataHome, const char* home);

}  // namespace airport_app
