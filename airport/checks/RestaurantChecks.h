// The level-content rules of the restaurants and the vending machines.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the restaurants and vending machines of the level whose root is `root`. Each failed rule
/// is one problem line naming the file and the object:
/// - a restaurant manager is active at load, of a restaurant kind, carries its restaurant building
///   and has a cash desk, a kitchen handing out food of its kind and a table with seats;
/// - a restaurant has one stock zone of its kind whose truck pile is its truck's cargo pile, a
///   truck delivering at least one box and no more than the player's box stack holds, and an exit
///   zone of its kind; the truck's away point, stop and unload point lie inside the walkable grid;
/// - the stock pile holds the inventory boxes and the cargo pile the carried boxes of its kind;
/// - a vending group takes the passengers of check-in or security, has standing slots and
///   machines; a machine has item slots of a vending product, each with its item, and a ticket pile;
/// - a restaurant has one upgrade zone selling this level's upgrades of its kind, on floor the
///   player reaches from its start and clear of buy zones, work spots and other upgrade zones;
/// - the restaurants' and machines' standing slots, queue slots and seats lie on walkable nodes
///   that new passengers reach from the generation point.
void CheckRestaurantContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
