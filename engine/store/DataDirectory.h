// Where the game keeps its files on this machine when no data directory is given.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `$XDG_DATA_HOME/<app>`, else `$HOME/.local/share/<app>`, else `./<app>-data`. Not created here.
[[nodiscard]] std::string DefaultDataDirectory(std::string_view app);

}  // namespace engine
