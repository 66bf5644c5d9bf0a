// The content validator: the game's content loaded with the engine's checks after load and the game's rules.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"

namespace airport::test {

/// Opens "Boot" and "Master" for inspection (nothing of them runs) and loads "Levels/Level_1" ..
/// "Levels/Level_4" as templates, with the components' own checks and the game's level rules.
/// Returns every problem line (failed rules, bad values, missing files); empty when the content passes.
[[nodiscard]] std::vector<std::string> ValidateContent(const engine::ContentDef& def);

/// The text of the game's content file at `relative` (below the content root); empty when it is missing.
inline std::string ReadContentFile(const std::string& relative) {
  std::ifstream in(std::string(AIRPORT_CONTENT_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace airport::test
