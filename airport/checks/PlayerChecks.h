// The level-content rules of the player: one player per level, carrying what the game asks of it.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root`. Each failed rule is one problem line naming the file and
/// the object:
/// - the level holds exactly one PlayerController;
/// - the player carries, among its children, its trigger (PlayerTrigger) and one ticket, baggage,
///   hamburger-box and coffee-box stack, and its two goods stacks are set, below the player.
void CheckPlayerContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
