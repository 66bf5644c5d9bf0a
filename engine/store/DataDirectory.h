// Where the game keeps its files on this machine when no data directory is given.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// `$XDG_DATA_HOME/<app>`, else `$HOME/.local/share/<app>`, else `./<app>-data`. Not created here.
[[nodiscard]] std::string DefaultDataDirectory(std::string_view app);

/// Makes `dir` and every missing folder above it, each owner-only (0700) whatever the umask;
/// folders that exist keep their mode. False, with `ec` set, when a folder cannot be made or a
/// part of the path is not a folder.
bool CreateOwnerOnlyDirectories(const std::filesystem::path& dir, std::error_code& ec);

}  // namespace engine
