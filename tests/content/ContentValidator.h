// Mechanical checks over the game's content: the scenes, the four airport levels, their places and walkable grids.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"

namespace airport::test {

/// Loads "Boot", "Master" and "Levels/Level_1" .. "Levels/Level_4" from `def` (the levels as inert
/// templates, nothing of them runs) and checks what the game relies on. Each problem is one line
/// naming the file and the object: "Levels/Level_3: object 'Level_Zone2/Env': ...". Empty when the
/// content passes.
[[nodiscard]] std::vector<std::string> ValidateContent(const engine::ContentDef& def);

}  // namespace airport::test
