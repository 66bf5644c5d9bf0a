// The level-content rules of the skins: each tab offers its skin with id 1.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root`: every SkinManager lists, among its colours and among its
/// outfits, a skin with id 1 that is not private (the saved lists start with id 1, so a new game
/// wears it and its tab shows it unlocked). Each failed rule is one problem line.
void CheckSkinContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
