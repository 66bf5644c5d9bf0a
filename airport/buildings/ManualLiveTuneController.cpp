/*
 * Keeps one shared count of on-screen instances from their visibility calls and, when it first
 * reaches the threshold, takes a snapshot and schedules its evaluation.
 */
#include "airport/buildings/ManualLiveTuneController.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "services/gm/QorGm.h"
#include "services/quality/QorGmLiveTune.h"

namespace airport {

void ManualLiveTuneController::OnEnable() {
  if (_hasTuned) GetWorld().Destroy(*this);
}

void ManualLiveTuneController::OnDisable() {
  // A passenger leaving play while on screen hears no invisibility of its own.
  if (_counted && !_hasTuned) --_visiblePassengerCount;
  _counted = false;
}

void ManualLiveTuneController::OnBecameVisible() {
  if (_hasTuned || _counted) return;
  _counted = true;
  // Compares the count before the increment: 14 already visible makes this one the 15th, which
  // goes on to start the tuning.
  if (_visiblePassengerCount++ != TuneAtVisibleCount - 1) return;
  _hasTuned = true;
  if (QorGmLiveTune* tune = QorGm::LiveTune()) tune->TakeSnapshot(SnapshotSeconds, false);
  // The callback captures nothing, so it does not depend on this instance still existing.
  engine::TweenSystem::Of(GetWorld()).DelayedCall(ApplyDelay, [] {
    if (QorGmLiveTune* tune = QorGm::LiveTune()) tune->ApplyResult();
  });
}

void ManualLiveTuneController::OnBecameInvisible() {
  if (_hasTuned || !_counted) return;
  _counted = false;
  --_visiblePassengerCount;
}

}  // namespace airport
