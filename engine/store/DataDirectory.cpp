// The user's XDG data directory for the game's files.
#include "engine/store/DataDirectory.h"

#include <sys/stat.h>

#include <cerrno>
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

bool CreateOwnerOnlyDirectories(const std::filesystem::path& dir, std::error_code& ec) {
  namespace fs = std::filesystem;
  ec.clear();
  fs::path made;
  for (const fs::path& part : dir) {
    made /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    const fs::file_status st = fs::status(made, ec);
    if (fs::is_directory(st)) continue;
    if (st.type() != fs::file_type::not_found) {
      if (ec) return false;  // cannot be looked at
      ec = std::make_error_code(std::errc::not_a_directory);
      return false;
    }
    // Made with 0700 and set to it again: a umask can only take bits away, and one that takes
    // the owner's would leave a folder the game cannot use.
    if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return false;
    }
    if (!fs::is_directory(made, ec)) {
      if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
      return false;
    }
    fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return false;
  }
  ec.clear();
  return true;
}

}  // namespace engine
