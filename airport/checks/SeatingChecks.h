// The level-content rules of the seating game: its root's parts, the seats and the ragdolls.
#pragma once

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

/// Checks the seating roots below `root`. Each failed rule is one problem line naming the file
/// and the object:
/// - a seating root has its plane and bus environments (of those vehicles), a camera for each,
///   and below it a seating manager and a seat manager;
/// - a level with a seating game has a passenger generator awake from the load (not below the
///   seating root, which is inactive then: the bus stop's queue would get no dummies), with its
///   passenger and dummy templates, the bus stop's queue and the dummies' generation point;
/// - the plane and the bus each have a seat with the seat-2 flag (every game's first passenger
///   asks for it);
/// - every seat counts for the plane's or the bus's mission stage;
/// - the limbs of the seating passenger are off the seat rays: each limb's layer is one the drag
///   ray passes through (the manager's `_layerMask`), and none reaches below the point 1 unit
///   under the held body, where the rays down to the seats start.
void CheckSeatingContent(engine::ContentCheck& check, engine::GameObject& root);

}  // namespace airport
