// The level-content rules of the level's camera rig.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the camera rig of the level whose root is `root` (that there is one is a singleton rule).
/// Each failed rule is one problem line naming the file and the object: the rig's follow camera is
/// set, of this level, follows the level's player at a priority above 0; its opening shot is set,
/// of this level, above the follow camera's priority; its tutorial camera is set, of this level, at
/// a priority below the follow camera's.
void CheckCameraContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
