// The level-content rules of the tutorials: the main tutorial's buildings, pile and arrows, and the
// tutorial references of the level's environment.
#pragma once

#include "airport/game/AirportZone.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"

namespace airport {

class EnvironmentController;

/// Checks the level of `zone` whose root is `root` (`environment` its environment, or null). Each
/// failed rule is one problem line naming the file and the object:
/// - the first airport holds exactly one MainTutorialManager, the others none;
/// - the main tutorial has its five buildings, the pile and the check-in circle it points at, a
///   tutorial ticket pile and both arrows among its children;
/// - every building, travel pad and object the main tutorial refers to lies in this level;
/// - the environment's tutorial references point into this level, and the catering tutorial is
///   set when the level lists the Catering mechanic.
void CheckTutorialContent(engine::ContentCheck& check, engine::GameObject& root, AirportZone zone,
                          const EnvironmentController* environment);

}  // namespace airport
