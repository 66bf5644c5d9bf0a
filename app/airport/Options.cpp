#include "app/airport/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace airport_app {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  AppOptions& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Flags with a value take it from the next argument or after '='.
    std::string flag = a;
    std::optional<std::string> value;
    if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      flag = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    auto take = [&]() -> std::optional<std::string> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--live" && !value) {
      o.live = true;
    } else if (flag == "--content" || flag == "--data-dir" || flag == "--server" || flag == "--seconds" ||
               flag == "--seed") {
      const std::optional<std::string> v = take();
      if (!v || v->empty()) {
        r.error = flag + " needs a value";
        return r;
      }
      if (flag == "--content") {
        o.contentDir = *v;
      } else if (flag == "--data-dir") {
        o.dataDir = *v;
      } else if (flag == "--server") {
        o.serverUrl = *v;
      } else if (flag == "--seconds") {
        double s = 0;
        if (!ParseSeconds(*v, s)) {
          r.error = "--seconds needs a number of seconds above 0, not '" + *v + "'";
          return r;
        }
        o.seconds = s;
      } else {
        std::uint64_t seed = 0;
        if (!ParseSeed(*v, seed)) {
          r.error = "--seed needs a whole number from 0, not '" + *v + "'";
          return r;
        }
        o.seed = seed;
      }
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

std::string Usage() {
  return "Usage: airport [options]\n"
         "Runs the game headless: the boot scene, then the main scene \"Master\".\n"
         "\n"
         "  --content DIR    content folder (default: ./content, else the source tree's content)\n"
         "  --data-dir DIR   player data folder, made when missing\n"
         "                   (default: $XDG_DATA_HOME/airport or ~/.local/share/airport)\n"
         "  --seconds N      run N seconds, then quit (default: 60 on the simulated clock)\n"
         "  --live           run on the wall clock at the target frame rate until --seconds\n"
         "                   or Ctrl-C / SIGTERM (default: the simulated clock, as fast as it can)\n"
         "  --server URL     game-management server address (none: offline)\n"
         "  --seed N         seed of the game's random numbers (default: from the clock)\n"
         "  --help           this text\n"
         "\n"
         "Exit status: 0 after a clean quit, 1 on a content or set-up error, 2 on a bad command line.\n";
}

std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/airport";
  if (home && *home) return std::string(home) + "/.local/share/airport";
  return {};
}

}  // namespace airport_app
