// The level-content rules of an airport's commerce as a whole: what it has, the ways to its stores
// and its staff's ways to work.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the commerce of the level whose root is `root`; the ways over its walkable grid (baked
/// by the stage rules). Each failed rule is one problem line naming the file and the object:
/// - a burger and a coffee restaurant when the airport lists Catering, a free shop and a clothing
///   store when it lists Store, none without; a vending group after check-in and one after security;
/// - a store has an upgrade zone of its kind selling this level's upgrades of its kind;
/// - every store's standing slots and its shelves' and cash desks' queue slots lie on walkable
///   nodes that passengers reach from the generation point once the store floors are open
///   (mask 25: base ground, store floors and queue lanes);
/// - the work spot of every stage (check-in, security, gate), restaurant, store and vending
///   building that needs staff is reached on the staff mask (31) from the spawn point of its role.
void CheckCommerceContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
