// The level-content rules of the stores: their buildings, goods, warehouses, storage shelves and setup.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the stores of the level whose root is `root`; `hasStores` says the airport lists the
/// Store mechanic. Each failed rule is one problem line naming the file and the object:
/// - a store manager carries its store building, whose record is of the manager's kind, and has
///   a shelf, a cash desk and an exit zone for goods of its kind;
/// - a shelf sells a good of its store's kind (never the hanger model), has a restocking zone for
///   that good and a goods pile of it (a customer shelf of the store's kind);
/// - a store has a warehouse shelf for every good it sells, with its display item and a goods pile
///   of it (a warehouse shelf of the store's kind);
/// - every warehouse shelf is filled by the spawner of a storage shelf linked to shelves of its good,
///   which its pile names as its spawner;
/// - an airport that lists the Store mechanic has a store setup.
void CheckStoreContent(engine::ContentCheck& check, engine::GameObject& root, bool hasStores);

}  // namespace airport
