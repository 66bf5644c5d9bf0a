// The level-content rules of the airside crews' ways: pilots, shuttle drivers, station managers
// and the staff upgrade rooms.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root` over its walkable grid (baked by the stage rules). Each
/// failed rule is one problem line naming the file and the object:
/// - pilots reach every gate's pilot door from the pilot spawn point on the staff mask (31);
/// - shuttle drivers reach every shuttle stop from their spawn point on the staff mask;
/// - each station's manager reaches the work spot of every building that needs staff on the
///   manager mask (15: never the manager-unwalkable tag);
/// - every staff upgrade zone stands on an upgrade-room node (tag 1) and overlaps no buy zone.
void CheckAirsideContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
