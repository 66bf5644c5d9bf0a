/*
 * Looks up the running world and does nothing without one; `false` leaves the tweens uncompleted.
 */
#include "characters/base/DisposeUtility.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void DisposeUtility::DisposeTweens() {
  if (engine::World* world = engine::World::Current()) engine::TweenSystem::Of(*world).KillAll(false);
}

}  // namespace airport
