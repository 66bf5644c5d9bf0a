/*
 * Turns the player's trigger entry into a countdown routine that calls Tick once per frame until
 * the time runs out. Entry is accepted only while `_isAvailable` is true; Tick clears that flag,
 * and a delayed call set up by ResetCountdown brings it back. Finishing, leaving and being
 * switched off each restore the full time, while disposal of the level only stops the routine.
 */
#include "characters/buyzones/ActivationZoneBehaviour.h"

#include "airport/game/InGameController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

namespace {

// The zone stops it before it goes (reset, disposal, destruction).
engine::Routine Countdown(ActivationZoneBehaviour* zone, bool (*tick)(ActivationZoneBehaviour*)) {
  while (!tick(zone)) co_yield engine::NextFrame();
}

}  // namespace

CharacterControllerBase* ActivationZoneBehaviour::GuestCharacter() const { return _guestCharacter.Get(); }

void ActivationZoneBehaviour::Awake() {
  _activationRoutineKey = "_activationRoutineKey" + GetWorld().NewGuid();
  _guestCharacter = nullptr;
  _isAvailable = true;
  _remainTime = _activationTime;
}

void ActivationZoneBehaviour::OnEnable() {
  _levelDisposed = InGameController::LevelDisposed.Add([this] { Dispose(); });
}

// A zone switched off cannot be stood in: its countdown ends unannounced and it is ready for the
// next entry once it is on again (the physics raises no exit for it).
void ActivationZoneBehaviour::OnDisable() {
  _levelDisposed.Disconnect();
  StopRoutine();
  _reActivation.Kill();
  _guestCharacter = nullptr;
  _remainTime = _activationTime;
  _isAvailable = true;
}

void ActivationZoneBehaviour::OnDestroy() {
  StopRoutine();
  _reActivation.Kill();
}

void ActivationZoneBehaviour::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr || !_isAvailable) return;
  _guestCharacter = trigger->GetPlayerController();
  StartActivation();
}

void ActivationZoneBehaviour::OnTriggerExit(engine::Collider& other) {
  if (PlayerTriggerOf(other) == nullptr) return;
  // Raised before the guest is cleared so listeners receive the character; it is null when the
  // entry had been ignored.
  ZoneTriggerExit.Raise(_guestCharacter.Get());
  _guestCharacter = nullptr;
  Reset();
}

// Any earlier routine is replaced, but `_remainTime` is not refilled here; the resets do that.
void ActivationZoneBehaviour::StartActivation() {
  StopRoutine();
  CoroutineController::StartCoroutine(Countdown(this, [](ActivationZoneBehaviour* zone) { return zone->Tick(); }),
                                      _activationRoutineKey, true);
}

bool ActivationZoneBehaviour::Tick() {
  // Set on each step, so a reopening call that fires mid-countdown is undone by the next step.
  _isAvailable = false;
  if (_remainTime > 0) {
    // A frame that does not count leaves the time untouched, so the countdown pauses rather than
    // restarts.
    const bool counts = _activationType == ActivationType::Free      ? !InputController::IsPressed
                        : _activationType == ActivationType::Pressed ? InputController::IsPressed
                                                                     : true;
    if (counts) _remainTime -= GeneralEngineDataUtility::DeltaTime;
    if (_remainTime > 0) return false;
  }
  ZoneActivaterPropagation.Raise(_guestCharacter.Get());
  ZoneActivatedPropagation.Raise();
  ResetCountdown();  // the routine ends by itself with this step
  return true;
}

void ActivationZoneBehaviour::Reset() {
  ResetCountdown();
  StopRoutine();
}

void ActivationZoneBehaviour::ResetCountdown() {
  // Only a part-used countdown counts as failed: with 0.5 s in all, 0.3 left raises the event,
  // while 0.5 or anything at or below 0 does not.
  if (_remainTime > 0 && _remainTime < _activationTime) ZoneActivationFailedPropagation.Raise();
  _remainTime = _activationTime;
  // An exit after a finished countdown comes through here too, so the old wait is dropped and a
  // full one runs from the exit.
  _reActivation.Kill();
  engine::Handle<ActivationZoneBehaviour> self(this);
  _reActivation = engine::TweenSystem::Of(GetWorld()).DelayedCall(_reActivationTime, [self] {
    if (ActivationZoneBehaviour* zone = self.Get()) zone->_isAvailable = true;
  });
}

void ActivationZoneBehaviour::Dispose() { StopRoutine(); }

void ActivationZoneBehaviour::StopRoutine() {
  // The key is empty until Awake has run.
  if (!_activationRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_activationRoutineKey))
    CoroutineController::StopCoroutine(_activationRoutineKey);
}

void ActivationZoneBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_activationType", _activationType);
  engine::Field(v, "_activationTime", _activationTime);
  engine::Field(v, "_reActivationTime", _reActivationTime);
  engine::Field(v, "_activationParticle", _activationParticle);
  engine::Field(v, "_particleSpawnPoint", _particleSpawnPoint);
}

}  // namespace airport
