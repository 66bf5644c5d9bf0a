/*
 * Applies the frame rate and tween limits, keeps a periodic memory collection running on the
 * scheduler, and passes the local time to ExitDateStore on pause and quit. Awake() builds the key
 * under which Start() launches the collection routine and OnDisable() stops it, so it has to run
 * before both. The device system is added when absent, while an absent ExitDateStore merely leaves
 * the date unread and unsaved.
 */
#include "foundation/startup/ApplicationManager.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/ExitDateStore.h"

namespace airport {
namespace {

// Gives callers a reference they need not test: an S the world lacks is added on the spot.
template <class S>
S& SystemOf(engine::World& world) {
  if (S* s = world.GetSystem<S>()) return *s;
  return world.AddSystem<S>();
}

// Waits before collecting, so starting it costs no immediate collection. The world is looked up
// after each wait because it may have changed or ended meanwhile; with none, that round is
// skipped.
engine::Routine GarbageCollectorPlanner() {
  for (;;) {
    co_yield engine::WaitForSeconds(ApplicationManager::kCollectionInterval);
    if (engine::World* world = engine::World::Current()) SystemOf<engine::Device>(*world).CollectMemory();
  }
}

}  // namespace

void ApplicationManager::ScheduleMemoryCollection(float delay) {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  // Captures nothing: the world is looked up again when the delay ends.
  engine::TweenSystem::Of(*world).DelayedCall(delay, [] {
    if (engine::World* w = engine::World::Current()) SystemOf<engine::Device>(*w).CollectMemory();
  });
}

// The GUID gives each component its own key, so disabling one cannot stop another's routine.
void ApplicationManager::Awake() { _gCollectorPlannerRoutine = "_gCollectorPlannerRoutine" + GetWorld().NewGuid(); }

void ApplicationManager::Start() {
  engine::World& world = GetWorld();
  world.SetTargetFrameRate(kTargetFrameRate);
  engine::TweenSystem::Of(world).SetCapacity(kTweenCapacity, kSequenceCapacity);
  const ExitDateStore* store = world.GetSystem<ExitDateStore>();
  // A missing store and an unset reader both fall back to the minimum date, which is logged as
  // "none".
  const engine::Ticks exitDate = store != nullptr && store->read ? store->read() : engine::DateTime::kMinTicks;
  // The first run has no saved exit date (the stat's default is the minimum date).
  world.GetLog().Info("Exit Date: " + (exitDate <= engine::DateTime::kMinTicks
                                           ? std::string("none")
                                           : engine::DateTime::FormatGeneral(exitDate)));
  if (!CoroutineController::IsCoroutineRunning(_gCollectorPlannerRoutine)) {
    CoroutineController::StartCoroutine(
        GarbageCollectorPlanner().WithKind("ApplicationManager.GarbageCollectorPlanner"), _gCollectorPlannerRoutine);
  }
}

void ApplicationManager::Update() {
  const float dt = GetWorld().Time().unscaledDeltaTime;
  // A frame of zero length keeps the previous value instead of dividing by zero; 0.02 s gives 50.
  if (dt > 0) ApproximateFPS = 1.0f / dt;
}

void ApplicationManager::OnDisable() {
  // Tested first because StopCoroutine warns about a key it does not know.
  if (CoroutineController::IsCoroutineRunning(_gCollectorPlannerRoutine))
    CoroutineController::StopCoroutine(_gCollectorPlannerRoutine);
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (paused) StampExitDate();
}

void ApplicationManager::OnApplicationQuit() { StampExitDate(); }

void ApplicationManager::StampExitDate() {
  engine::World& world = GetWorld();
  // Unbound only in a program without player data (tools, partial set-ups): nothing keeps the date.
  ExitDateStore* store = world.GetSystem<ExitDateStore>();
  if (store != nullptr && store->write) store->write(world.Clock().LocalNow());
}

}  // namespace airport
