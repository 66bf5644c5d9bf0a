// The level-content rules of the player: one player per level, carrying what the game asks of it.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root`. Each failed rule is one problem line naming the file and
/// the object:
/// - the level holds exactly one PlayerController;
/// - the player carries, among its children, its trigger (PlayerTrigger) and one ticket, baggage,
///   hamburger-box and coffee-box stack, and its two goods stacks are set, below the player; its
///   object carries PlayerEditorActions;
/// - the player rides its ginger: PlayerGingerController on its object, the ride below the player
///   and hidden at load, its wheel below it, limb solvers below the player and off at load;
/// - the player's one model lifts its body (set, below the model) and shows the unlocked-area
///   sprite: its spawn and fall points below the player, its template an UnlockedSpriteBehaviour.
void CheckPlayerContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
