// The level-content rules of staff and upgrades: the employee manager's templates and spawn points,
// the pilot manager, the nine upgrade controllers, the reference price and the staff upgrade zones.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the level whose root is `root`; `vip` says the airport has its VIP area. Each failed
/// rule is one problem line naming the file and the object:
/// - the employee manager has the stage staff and pilot templates and a spawn point for every
///   role a building of the level needs; the pilot manager has its pilot template and spawn point;
/// - exactly one upgrade controller of each of the nine kinds (their tracks are checked by the
///   controllers themselves); the reference price points at this level's check-in, gate and
///   security controllers;
/// - a staff upgrade zone for check-in, security, gate and pilots (and shuttle drivers with VIP),
///   each opened by the building kind of its role and given a controller of its role's kind, with
///   its staff figure (an UpgradeEmployeeController with an Animator below it, which knows
///   "Sitting" when the figure sits).
void CheckStaffContent(engine::ContentCheck& check, engine::GameObject& root, bool vip);

}  // namespace airport
