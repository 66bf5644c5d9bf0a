/*
 * Plays confetti batches as a routine started by a static event. Launch raises LaunchBegin, each
 * enabled component hears it and starts its own PlaySequence, and that raises LaunchEnd when done.
 * Enabling and disabling a component adds and removes its subscription.
 */
#include "ui/feedback/ConfettiBehaviour.h"

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace airport {

namespace {

// Waits at most this long count as none.
constexpr float kNoWait = 0.01f;

engine::Routine PlaySequence(engine::Handle<ConfettiBehaviour> self) {
  ConfettiBehaviour* confetti = self.Get();
  if (confetti == nullptr) co_return;
  // The batches are read as they stand at the launch; the component's liveness ends the routine.
  const std::vector<ConfettiBatch> batches = confetti->_batches;
  const float after = confetti->_delayAfterSequence;
  for (const ConfettiBatch& batch : batches) {
    // Waits add up, as each counts from the batch before: delays of 0.5 and 1 play at about 0.5 s
    // and 1.5 s.
    if (batch.Delay > kNoWait) co_yield engine::WaitForSeconds(batch.Delay);
    for (const engine::Handle<engine::ParticleSystem>& handle : batch.Confettis) {
      engine::ParticleSystem* effect = handle.Get();
      if (effect == nullptr) continue;
      // Stopped and cleared first, so particles left from an earlier launch vanish and the effect
      // starts afresh.
      effect->Stop();
      effect->Clear();
      effect->Play();
    }
  }
  if (after > kNoWait) co_yield engine::WaitForSeconds(after);
  // Also reached with no batches or with effects that are gone, so listeners still hear the end.
  ConfettiBehaviour::LaunchEnd.Raise();
}

}  // namespace

void ConfettiBehaviour::Launch() { LaunchBegin.Raise(); }

void ConfettiBehaviour::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_batches", _batches);
  engine::Field(v, "_delayAfterSequence", _delayAfterSequence);
}

void ConfettiBehaviour::OnEnable() { launch_ = LaunchBegin.Add(*this, &ConfettiBehaviour::OnLaunchBegin); }

void ConfettiBehaviour::OnDisable() { launch_.Disconnect(); }

bool ConfettiBehaviour::IsPlaying() const { return GetWorld().Routines().IsRunning(_confettiRoutine); }

void ConfettiBehaviour::OnLaunchBegin() {
  // Without the stop, the old sequence would play on beside the new one and raise LaunchEnd too.
  if (!_confettiRoutine.IsNone()) StopCoroutine(_confettiRoutine);
  _confettiRoutine = StartCoroutine(PlaySequence(engine::Handle<ConfettiBehaviour>(this)));
}

}  // namespace airport
