// The level-content rules of the ways to the stores and of the commerce staff's ways to work.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the ways of the level whose root is `root` over its walkable grid (baked by the stage
/// rules). Each failed rule is one problem line naming the file and the object:
/// - every store's standing slots and its shelves' and cash desks' queue slots lie on walkable
///   nodes that passengers reach from the generation point once the store floors are open
///   (mask 25: base ground, store floors and queue lanes);
/// - the work spot of every stage (check-in, security, gate), restaurant, store and vending
///   building that needs staff is reached on the staff mask (31) from the spawn point of its role.
void CheckCommerceContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
