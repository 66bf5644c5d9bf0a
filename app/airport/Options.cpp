/*
 * Turns command-line arguments into an AppOptions, driven by the kOptions table. ParseOptions
 * splits each argument into name and value, finds its row with FindOption and passes the value to
 * the row's store function, which either writes the option or returns a reason for refusing it.
 * The first error ends parsing with the options half filled, so callers must look at the error
 * first. The window checks and the autoplay default wait until the loop has read every argument.
 */
#include "app/airport/Options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/net/UrlPolicy.h"

namespace airport_app {
namespace {

// Every value is read the same way: the whole text must be the value, with nothing around it.
bool HasSurroundingBlanks(std::string_view v) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  // front() and back() are undefined on an empty view, hence the first test. Blanks inside the
  // text pass, as in a folder named "my games".
  return !v.empty() && (blank(v.front()) || blank(v.back()));
}

bool ParseSeconds(std::string_view text, double& out) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it can't use, so the end pointer is checked too: "5s"
  // parses as 5 but stops before the s. It also reads "inf" and "nan", which isfinite turns away.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v <= 0 || v > kMaxRunSeconds)
    return false;
  out = v;
  return true;
}

bool ParseSeed(std::string_view text, std::uint64_t& out) {
  std::uint64_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // For an unsigned type from_chars takes no minus sign, so "-1" fails at once, and
  // 18446744073709551616, one above the largest 64-bit value, comes back as out of range rather
  // than wrapped.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

/// One option: its name, whether it takes a value, and how the value is stored. `store` returns
/// the reason a value is refused (empty when taken).
struct OptionDef {
  std::string_view name;
  bool takesValue;
  std::string (*store)(AppOptions& o, const std::string& value);
};

// "WxH", each side from 64 to 8192 pixels.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first lower-case x: "540x960" gives 540 and 960, while "540x960x2" leaves
  // "960x2" for the height, which fails because parsing stops at the second x.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view part, int& out) {
    int v = 0;
    const auto r = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || v < 64 || v > 8192) return false;
    out = v;
    return true;
  };
  // The width is already written when the height fails, so the caller passes temporaries and
  // copies them only on success.
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

std::string StoreText(std::string& field, const std::string& value) {
  field = value;
  return {};
}

// A new option needs a row here, a field in AppOptions and a line in Usage. The rows that parse
// numbers read into locals first, so a refused value leaves the option as it was.
const OptionDef kOptions[] = {
    {"--content", true, [](AppOptions& o, const std::string& v) { return StoreText(o.contentDir, v); }},
    {"--data-dir", true, [](AppOptions& o, const std::string& v) { return StoreText(o.dataDir, v); }},
    {"--server", true,
     [](AppOptions& o, const std::string& v) -> std::string {
       // Refused here, on the command line, rather than run offline without a word of it.
       std::string url = v;
       while (!url.empty() && url.back() == '/') url.pop_back();
       // Trailing slashes are dropped from the copy for this check only; the address is stored as
       // it was typed.
       if (std::string why = engine::UrlRefusal(url); !why.empty())
         return "refuses '" + engine::UrlForLog(v) + "': " + why;
       return StoreText(o.serverUrl, v);
     }},
    {"--seconds", true,
     [](AppOptions& o, const std::string& v) -> std::string {
       double s = 0;
       if (!ParseSeconds(v, s))
         return "needs a number of seconds above 0 and at most 315576000 (ten years), not '" + v + "'";
       o.seconds = s;
       return {};
     }},
    {"--seed", true,
     [](AppOptions& o, const std::string& v) -> std::string {
       std::uint64_t seed = 0;
       if (!ParseSeed(v, seed)) return "needs a whole number from 0, not '" + v + "'";
       o.seed = seed;
       return {};
     }},
    {"--live", false,
     [](AppOptions& o, const std::string&) {
       o.live = true;
       return std::string();
     }},
    {"--autoplay", false,
     [](AppOptions& o, const std::string&) {
       o.autoplay = true;
       return std::string();
     }},
    {"--no-autoplay", false,
     [](AppOptions& o, const std::string&) {
       o.noAutoplay = true;
       return std::string();
     }},
    {"--debug", false,
     [](AppOptions& o, const std::string&) {
       o.debug = true;
       return std::string();
     }},
    {"--window", false,
     [](AppOptions& o, const std::string&) {
       o.window = true;
       return std::string();
     }},
    {"--window-size", true,
     [](AppOptions& o, const std::string& v) -> std::string {
       int w = 0;
       int h = 0;
       if (!ParseWindowSize(v, w, h)) return "needs WIDTHxHEIGHT, each from 64 to 8192 pixels, not '" + v + "'";
       o.windowWidth = w;
       o.windowHeight = h;
       return {};
     }},
    {"--screenshot", true, [](AppOptions& o, const std::string& v) { return StoreText(o.screenshot, v); }},
    {"--help", false,
     [](AppOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"-h", false,
     [](AppOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
};

const OptionDef* FindOption(std::string_view name) {
  for (const OptionDef& def : kOptions)
    if (def.name == name) return &def;
  return nullptr;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  // Holds views of names in the static table or of a literal, never of the local name string,
  // which dies with each pass.
  std::set<std::string_view> seen;
  const OptionDef* flagBefore = nullptr;  // the option just read, when it takes no value
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--name=value" carries its value; otherwise a value is the next argument.
    std::string name = a;
    std::optional<std::string> value;
    // Only the first '=' splits, so --content=a=b has the value "a=b". An argument without a
    // leading dash is looked up whole.
    if (const auto eq = a.find('='); a.rfind("-", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    const OptionDef* def = FindOption(name);
    if (def == nullptr) {
      // Only the name: what follows '=' may be anything, a password included, and a stray value
      // may be an address with one.
      r.error = "unknown option '" + engine::UrlForLog(name) + "'";
      // In "--live 5" the stray 5 is looked up as an option; the flag before it explains the
      // mistake, so the message adds "(--live takes no value)".
      if (flagBefore != nullptr && a.rfind("-", 0) != 0)
        r.error += " (" + std::string(flagBefore->name) + " takes no value)";
      return r;
    }
    flagBefore = def->takesValue ? nullptr : def;
    // "-h" and "--help" are one option.
    const std::string_view key = def->name == "-h" ? std::string_view("--help") : def->name;
    if (!seen.insert(key).second) {
      r.error = std::string(key) + " is given twice";
      return r;
    }
    if (!def->takesValue) {
      // Tests whether a value is present, not whether it holds text, so --live= is refused too.
      if (value) {
        r.error = std::string(def->name) + " takes no value";
        return r;
      }
      (void)def->store(r.options, {});
      // Tested after each flag, so the order of the two doesn't matter, and before the default at
      // the end can set autoplay by itself.
      if (r.options.autoplay && r.options.noAutoplay) {
        r.error = "--autoplay and --no-autoplay are given together";
        return r;
      }
      continue;
    }
    // A next argument starting with "--" is left to be read as an option. A single dash doesn't
    // count: --seed -5 takes "-5", and ParseSeed refuses it. A value that starts with "--" has to
    // follow '='.
    if (!value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
    if (!value || value->empty()) {
      r.error = std::string(def->name) + " needs a value";
      return r;
    }
    if (HasSurroundingBlanks(*value)) {
      r.error = std::string(def->name) + " has blanks around its value";
      return r;
    }
    if (std::string why = def->store(r.options, *value); !why.empty()) {
      r.error = std::string(def->name) + " " + why;
      return r;
    }
  }
  // Waits for the end so that --window may come last. The size is looked up in seen because its
  // fields hold 540x960 even when the option wasn't given. With both options present the message
  // names --screenshot.
  if (!r.options.window && (!r.options.screenshot.empty() || seen.count("--window-size") != 0)) {
    r.error = std::string(r.options.screenshot.empty() ? "--window-size" : "--screenshot") + " needs --window";
    return r;
  }
  // Nobody touches a simulated run otherwise, so the scripted thumb plays it unless told not to.
  if (!r.options.live && !r.options.noAutoplay) r.options.autoplay = true;
  return r;
}

// The figures are written out by hand: 600, 315576000 and 540x960 repeat kDefaultSimulatedSeconds,
// kMaxRunSeconds and the defaults in AppOptions, so they have to change together.
std::string Usage() {
  return "Usage: airport [options]\n"
         "Runs the game headless: the boot scene, then the main scene \"Master\". With no options\n"
         "the scripted thumb plays the saved game (a new one the first time) for ten simulated\n"
         "minutes, printing one progress line per simulated minute and a summary.\n"
         "\n"
         "  --content DIR    content folder (default: ./content, else the source tree's content)\n"
         "  --data-dir DIR   player data folder, made when missing\n"
         "                   (default: $XDG_DATA_HOME/airport or ~/.local/share/airport)\n"
         "  --seconds N      run N seconds, then quit (default: 600 on the simulated clock, no\n"
         "                   limit live; at most 315576000, ten years)\n"
         "  --live           run on the wall clock at the target frame rate until --seconds\n"
         "                   or Ctrl-C / SIGTERM (default: the simulated clock, as fast as it can)\n"
         "  --server URL     game-management server address (none: no server; https, or http to\n"
         "                   127.0.0.1 or [::1] only)\n"
         "  --seed N         seed of the game's random numbers (default: from the clock)\n"
         "  --autoplay       a scripted thumb plays (collects, serves, buys), printing one progress\n"
         "                   line per simulated minute and a summary at the end (default in a\n"
         "                   simulated run; a live run needs it)\n"
         "  --no-autoplay    nobody plays a simulated run: the airport runs by itself\n"
         "  --debug          the services SDK's debug lines, e.g. why the server was not reached\n"
         "                   (never the secret key or ids)\n"
         "  --window         draw the game in a desktop window (mouse and touch play; closing the\n"
         "                   window quits); on the simulated clock the scripted thumb plays\n"
         "  --window-size WxH  the window's size in pixels (default 540x960)\n"
         "  --screenshot FILE  save the last drawn frame as a PNG file at the end (with --window)\n"
         "  --help           this text\n"
         "\n"
         "A value follows its option as the next argument or after '=' (--seconds=5), with no\n"
         "blanks around it; each option may be given once.\n"
         "Exit status: 0 after a clean quit, 1 on a content or set-up error, 2 on a bad command line.\n";
}

// A relative xdgDataHome is passed over like a null or empty one: "data" with home "/home/me"
// gives /home/me/.local/share/airport, while "/data" gives /data/airport.
std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/airport";
  if (home && *home) return std::string(home) + "/.local/share/airport";
  return {};
}

}  // namespace airport_app
