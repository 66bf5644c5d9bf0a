/*
 * Counts the request, then unloads unused assets before trimming the glibc heap, so pages freed by
 * the unload can go back too.
 */
#include "foundation/startup/MemoryCollector.h"

#include "engine/core/World.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace airport {

void MemoryCollector::CollectAll() {
  ++collections_;
  if (engine::World* world = engine::World::Current()) world->UnloadUnusedAssets();
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}

}  // namespace airport
