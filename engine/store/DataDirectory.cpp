// The user's XDG data directory for the game's files.
#include "engine/store/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::string DefaultDataDirectory(std::string_view app) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An XDG path must be absolute; a relative one is ignored, as the XDG base-directory rules say.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + std::string(app);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/" + std::string(app);
  return "./" + std::string(app) + "-data";
}

}  // namespace engine
