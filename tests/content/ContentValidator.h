// The content validator: the game's content loaded with the engine's checks after load and the game's rules.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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

/// The game's content with the first `from` in `file` replaced by `to` (a planted fault); a `from`
/// that is not in the file fails the test.
inline engine::ContentDef ContentWithReplaced(const std::string& file, const std::string& from, const std::string& to) {
  engine::ContentDef def;
  def.root = AIRPORT_CONTENT_DIR;
  def.readFile = [file, from, to](const std::string& relative) -> std::optional<std::string> {
    std::ifstream probe(std::string(AIRPORT_CONTENT_DIR) + "/" + relative);
    if (!probe) return std::nullopt;
    std::string text = ReadContentFile(relative);
    if (relative != file) return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  return def;
}

}  // namespace airport::test
