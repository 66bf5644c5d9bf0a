// The wait with a time-out of scaled game time.
#include "services/gm/WaitUntilWithTimeout.h"

#include "engine/core/World.h"

namespace airport {

bool WaitUntilWithTimeout::KeepWaiting() {
  if (const engine::World* world = engine::World::Current()) timeout_ -= world->Time().deltaTime;
  return !(timeout_ <= 0 || (predicate_ && predicate_()));
}

}  // namespace airport
