/*
 * Runs a shuttle driver through a repeating loop: choose a stop, walk to its door zone, keep the
 * door open for boarding, then go aboard and wait for the drive, or wander when no stop is usable.
 * Walks end in callbacks that set `_arrived`, `_isBusy` and `IsTraveling`, and the loop polls
 * these flags. Start launches the loop after a delay under a key of its own, and Dispose stops it
 * by that key. Driver and shuttle are held as handles across waits, because either may be gone
 * when a wait ends.
 */
#include "characters/staff/driver/ShuttleDriverController.h"

#include <vector>

#include "airport/stages/ShutterManager.h"
#include "characters/base/CharacterModelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"

namespace airport {

namespace {
constexpr int kDriverWanderDepth = 10;

// A stop without a vehicle counts as not in a drive, so Usable does not reject it on this ground.
bool InVipDrive(const ShuttleController& shuttle) {
  const ShuttleBehaviour* vehicle = shuttle.GetShuttleBehaviour();
  return vehicle != nullptr && vehicle->IsInMiniGame();
}

bool DoorOpen(const ShuttleController& shuttle) {
  const ShuttleBehaviour* vehicle = shuttle.GetShuttleBehaviour();
  return vehicle != nullptr && vehicle->IsDoorOpened();
}

// A stop whose passengers the player is accepting is passed over, as is one already out on a
// drive.
bool Usable(const ShuttleController& shuttle) {
  return shuttle.IsActivated && shuttle.IsShuttleAvailable() && !shuttle.IsPlayerAcceptPassenger &&
         !InVipDrive(shuttle);
}

/// Where the driver stands to serve boarding; the origin when the stop has no door zone.
engine::Vector3 DoorZonePosition(const ShuttleController& shuttle) {
  // The zero vector doubles as the "no zone" answer, and the loop compares against it, so a zone
  // placed exactly at the origin would be skipped too.
  const engine::Collider* zone = shuttle.InteractionZone();
  return zone != nullptr ? zone->GetTransform().Position() : engine::Vector3{};
}
}  // namespace

// The depth is set after the base call so that this value holds. Disconnecting first keeps a
// single subscription however often the part is enabled; each shuttle activation then recalculates
// the path.
void ShuttleDriverMovementController::OnEnable() {
  WanderAIMovementController::OnEnable();
  BFSDepth = kDriverWanderDepth;
  _shuttleActivated.Disconnect();
  _shuttleActivated = ShuttleController::OnShuttleActivated.Add(*this, [this] { CalculatePath(); });
}

void ShuttleDriverMovementController::OnDisable() {
  _shuttleActivated.Disconnect();
  WanderAIMovementController::OnDisable();
}

void ShuttleDriverController::Awake() {
  EmployeeController::Awake();
  _shutterManager = GetWorld().FindObjectOfType<ShutterManager>(true);
  _movement = GetGameObject().GetComponent<ShuttleDriverMovementController>();
  _animation = GetGameObject().GetComponent<ShuttleDriverAnimationController>();
}

void ShuttleDriverController::OnEnable() {
  EmployeeController::OnEnable();
  PlayIdle();
  // Back from a drive (or newly placed), the driver walks on and its stamina runs again.
  engine::Handle<ShuttleDriverController> self = this;
  // Ending the pending call first means that quick re-enabling leaves one delayed start, not
  // several. A driver asleep when it fires is left as it is.
  _enableCall.Kill(false);
  _enableCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(EnableDelay, [self] {
    ShuttleDriverController* driver = self.Get();
    if (driver == nullptr || driver->IsFatique()) return;
    driver->PlayWalk();
    driver->StartStaminaRoutine();
  });
}

void ShuttleDriverController::Start() {
  EmployeeController::Start();
  // It stays where it was placed until its loop sends it.
  if (_movement != nullptr) _movement->StopAISuddenly();
  // The fresh id in the key keeps several drivers apart: they share the routine's code but can be
  // stopped one by one.
  _shuttleDriverProcessRoutineKey = "_shuttleDriverProcessRoutineKey" + GetWorld().NewGuid();
  if (CoroutineController::IsCoroutineRunning(_shuttleDriverProcessRoutineKey))
    CoroutineController::StopCoroutine(_shuttleDriverProcessRoutineKey);
  engine::Handle<ShuttleDriverController> self = this;
  _startCall.Kill(false);
  _startCall = engine::TweenSystem::Of(GetWorld()).DelayedCall(ProcessStartDelay, [self] {
    if (ShuttleDriverController* driver = self.Get())
      CoroutineController::StartCoroutine(HiredJanitorProcessRoutine(self), driver->_shuttleDriverProcessRoutineKey);
  });
}

// Stops the stamina routine and the driver's loop, and does not call the base Dispose. The
// empty-key test covers a driver disposed before Start has made the key.
void ShuttleDriverController::Dispose() {
  StopStaminaRoutine();
  if (!_shuttleDriverProcessRoutineKey.empty() &&
      CoroutineController::IsCoroutineRunning(_shuttleDriverProcessRoutineKey))
    CoroutineController::StopCoroutine(_shuttleDriverProcessRoutineKey);
}

// Stops ready to leave come before those still boarding, each group in the manager's order: with A
// boarding, B ready and C boarding, the order tried is B, A, C. The first usable one wins; null
// means there is none.
ShuttleController* ShuttleDriverController::ChooseShuttle() const {
  const ShutterManager* manager = _shutterManager.Get();
  if (manager == nullptr) return nullptr;
  std::vector<ShuttleController*> ordered;
  for (const auto& handle : manager->ShuttleControllers())
    if (ShuttleController* s = handle.Get(); s != nullptr && s->IsReadyForLanding()) ordered.push_back(s);
  for (const auto& handle : manager->ShuttleControllers())
    if (ShuttleController* s = handle.Get(); s != nullptr && !s->IsReadyForLanding()) ordered.push_back(s);
  for (ShuttleController* s : ordered)
    if (Usable(*s)) return s;
  return nullptr;
}

void ShuttleDriverController::PlayIdle() const {
  if (CharacterAnimationController* animation = GetCharacterAnimationController()) animation->PlayIdle();
}

void ShuttleDriverController::PlayWalk() const {
  if (CharacterAnimationController* animation = GetCharacterAnimationController()) animation->PlayMove();
}

void ShuttleDriverController::PlayWorking() const {
  if (CharacterAnimationController* animation = GetCharacterAnimationController()) animation->PlayStandingWorking();
}

void ShuttleDriverController::WalkTo(engine::Vector3 point, Arrival arrival,
                                     engine::Handle<ShuttleController> shuttle) {
  // Cleared before the move begins, so an arrival reported at once is not overwritten. Without a
  // movement part the driver counts as arrived immediately.
  _arrived = false;
  if (_movement == nullptr) {
    OnArrived(arrival, shuttle.Get());
    return;
  }
  engine::Handle<ShuttleDriverController> self = this;
  _movement->MoveToPointWithCallback(point, [self, arrival, shuttle] {
    if (ShuttleDriverController* driver = self.Get()) driver->OnArrived(arrival, shuttle.Get());
  });
}

void ShuttleDriverController::OnArrived(Arrival arrival, ShuttleController* shuttle) {
  _arrived = true;
  // A busy shuttle keeps the arrival from changing the pose, and for Aboard also from setting the
  // travel flags. A null shuttle counts as not busy.
  const bool driving = shuttle != nullptr && shuttle->IsBusy;
  switch (arrival) {
    case Arrival::AtDoor:
      _isBusy = true;
      if (!driving) PlayWorking();
      break;
    case Arrival::Aboard:
      if (driving) break;
      PlayWorking();
      IsTraveling = true;
      _isBusy = true;
      break;
  }
}

// One turn of the outer loop is one job. The driver is looked up again after waits, and the
// routine ends once it is gone.
engine::Routine ShuttleDriverController::HiredJanitorProcessRoutine(engine::Handle<ShuttleDriverController> self) {
  while (true) {
    ShuttleDriverController* d = self.Get();
    if (d == nullptr) co_return;
    CharacterModelController* model = d->GetCharacterModelController();
    if (model == nullptr) co_return;
    model->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    d->_isBusy = false;
    d->PlayWalk();
    // Every pass yields here at least once, so the `continue` below that has no wait of its own
    // cannot spin within a frame.
    co_yield engine::WaitForSeconds(d->GetWorld().Rng().Range(0.0f, 0.5f));

    // Travel is waited out first, then sleep; a driver lost in either loop is caught by the null
    // test after them.
    while ((d = self.Get()) != nullptr && d->IsTraveling) {
      d->PlayIdle();
      co_yield engine::WaitForSeconds(ShortWait);
    }
    while ((d = self.Get()) != nullptr && d->IsFatique()) {
      d->PlayIdle();
      co_yield engine::WaitForSeconds(ShortWait);
    }
    if ((d = self.Get()) == nullptr) co_return;
    d->PlayWalk();
    engine::Handle<ShuttleController> shuttle = d->ChooseShuttle();

    if (shuttle && !d->_isBusy) {
      const engine::Vector3 door = DoorZonePosition(*shuttle.Get());
      if (door == engine::Vector3{}) {
        // A stop without a door zone is skipped for this pass.
        co_yield engine::NextFrame();
        co_yield engine::WaitForSeconds(ShortWait);
        continue;
      }
      d->WalkTo(door, Arrival::AtDoor, shuttle);
      while ((d = self.Get()) != nullptr && !d->_arrived) {
        co_yield engine::WaitForSeconds(ShortWait);
        if ((d = self.Get()) == nullptr) co_return;
        ShuttleController* s = shuttle.Get();
        if (s == nullptr || InVipDrive(*s)) break;
        // The stop can be taken over while the driver is still walking. `_isBusy` is cleared
        // because the arrival may already have set it.
        if (s->IsPlayerAcceptPassenger || !s->IsShuttleAvailable()) {
          d->_isBusy = false;
          break;
        }
        if (d->IsFatique()) break;
        // Arrival sets `_isBusy`, so the working pose it started is not replaced by the walk.
        if (!d->_isBusy) d->PlayWalk();
      }
      if ((d = self.Get()) == nullptr) co_return;
      ShuttleController* s = shuttle.Get();
      // Checks again because the walk can end by arrival or by any of the breaks above; a stop
      // lost meanwhile is dropped before it is marked as processed.
      if (s == nullptr || !s->IsShuttleAvailable() || d->IsFatique() || s->IsPlayerAcceptPassenger) {
        d->_isBusy = false;
        continue;
      }
      s->IsBeingProcessed = true;
      // Boarding: each turn waits, then opens the door if it is shut and the shuttle is neither
      // ready nor busy. It ends when the shuttle is ready, waits for its last accepted passenger,
      // enters a drive or disappears.
      while ((s = shuttle.Get()) != nullptr && !s->IsReadyForLanding() && !s->IsWaitingForLastAcceptedPassenger &&
             !InVipDrive(*s)) {
        co_yield engine::WaitForSeconds(DoorPeriod);
        // A sleeping driver serves nobody: the door is told to close on each poll until it wakes,
        // then boarding resumes.
        while ((d = self.Get()) != nullptr && d->IsFatique()) {
          if ((s = shuttle.Get()) != nullptr) s->TryCloseDoor(d);
          co_yield engine::WaitForSeconds(ShortWait);
        }
        if (self.Get() == nullptr) co_return;
        if ((s = shuttle.Get()) == nullptr) break;
        if (!DoorOpen(*s) && !s->IsReadyForLanding() && !s->IsBusy) s->TryOpenDoor(self.Get());
        co_yield engine::WaitForSeconds(ShortWait);
      }
      if ((d = self.Get()) == nullptr) co_return;
      s = shuttle.Get();
      if (s != nullptr && s->IsReadyForLanding() && !s->IsWaitingForLastAcceptedPassenger) {
        const engine::GameObject* entrance = s->ShuttleEntranceActivationZone();
        d->WalkTo(entrance != nullptr ? entrance->GetTransform().Position() : s->GetTransform().Position(),
                  Arrival::Aboard, shuttle);
        // Counts down by the nominal wait, not by measured time: a TravelWait of 3 with a
        // ShortWait of 0.5 would allow six polls. Leaving the ready state ends it early.
        float counter = TravelWait;
        while ((s = shuttle.Get()) != nullptr && s->IsReadyForLanding() && counter > 0) {
          if ((d = self.Get()) == nullptr) co_return;
          if (d->_arrived) d->PlayIdle();
          co_yield engine::WaitForSeconds(ShortWait);
          counter -= static_cast<float>(ShortWait);
        }
        if ((d = self.Get()) == nullptr) co_return;
        // No drive within the wait (or the drive has begun): the driver is no longer aboard.
        if (counter <= 0 || (s != nullptr && InVipDrive(*s))) d->IsTraveling = false;
      }
      // The stop is released for later passes. If `IsTraveling` is still set, the next pass idles
      // at its top until it is cleared.
      d->_isBusy = false;
      if ((s = shuttle.Get()) != nullptr) s->IsBeingProcessed = false;
      co_yield engine::WaitForSeconds(ShortWait);
      continue;
    }

    if (!shuttle && !d->_isBusy) {
      // Held through the whole wander and the rest after it; no stop is chosen until then, even if
      // one becomes usable.
      d->_isBusy = true;
      co_yield engine::WaitForSecondsRealtime(IdleWanderDelay);
      if ((d = self.Get()) == nullptr) co_return;
      d->_arrived = false;
      if (d->_movement != nullptr) {
        engine::Handle<ShuttleDriverController> me = d;
        d->_movement->Wander([me] {
          if (ShuttleDriverController* driver = me.Get()) {
            driver->PlayIdle();
            driver->_arrived = true;
          }
        });
      } else {
        d->_arrived = true;
      }
      while ((d = self.Get()) != nullptr && !d->_arrived) co_yield engine::WaitForSeconds(ShortWait);
      co_yield engine::WaitForSeconds(IdleRest);
      if ((d = self.Get()) == nullptr) co_return;
      d->_isBusy = false;
      co_yield engine::WaitForSeconds(ShortWait);
      continue;
    }
    // Reached when a shuttle was found but `_isBusy` is set, as when an abandoned walk arrives
    // late. The next pass clears the flag.
    co_yield engine::WaitForSeconds(ShortWait);
  }
}

}  // namespace airport
