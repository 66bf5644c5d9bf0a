// Puts a character back under the loaded level's root object.
#pragma once

#include "engine/core/Transform.h"

namespace airport {

/// Keeps the world placement; without a loaded level nothing changes. Returns whether a level exists.
bool ParentUnderLevelRoot(engine::Transform& character);

/// ParentUnderLevelRoot, then the world height set to `height` (x and z kept).
void ReturnToLevelAtHeight(engine::Transform& character, float height);

}  // namespace airport
