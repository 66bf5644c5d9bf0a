/*
 * Runs the shuttle vehicle through boarding, a drive, parking and unloading. A player drive turns
 * on the collider, lights and wheels and ends through the drive manager when the spline ends; an
 * employee drive is a timed auto-pilot without those. Both finish by hiding the roof stack,
 * returning to the pose recorded in Awake after a delay and unloading VIPs one by one. Delayed
 * work holds handles instead of pointers, because the vehicle or a passenger may be gone by the
 * time it runs.
 */
#include "minigames/vip/ShuttleBehaviour.h"

#include <algorithm>

#include "airport/game/InGameController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/ShutterManager.h"
#include "airport/stages/StageType.h"
#include "characters/movement/AIMovementController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/passengers/PassengerMovementController.h"
#include "characters/stacks/ShuttleStackBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "progression/missions/QuestPropagation.h"

namespace airport {

namespace {
// Local door positions when open, by side.
constexpr engine::Vector3 kLeftDoorOpen{-1.2f, 0, -2};
constexpr engine::Vector3 kRightDoorOpen{1.2f, 0, -2};
// Degrees a wheel turns per unit of speed and second.
constexpr float kWheelDegreesPerSpeed = 50.0f;
// Where the front wheels aim: this far ahead along the road.
constexpr float kAheadUnits = 10.0f;
// The look-ahead follower counts as finished from this share of the road on.
constexpr float kAheadEnd = 0.99f;
// A boarding VIP vanishing into the vehicle.
constexpr float kVanishMoveSeconds = 0.6f;
constexpr float kVanishScaleSeconds = 0.7f;
// Added after the move and the shrink, so boarding completes 0.6 + 0.7 + 1.0 = 2.3 seconds after
// the vanishing starts.
constexpr double kVanishWait = 1.0;

// Adds the tickets to the drive's pile one at a time; without a drive manager or a pile, none are
// put down.
void PutTickets(int count) {
  VIPMiniGameManager* drive = VIPMiniGameManager::Instance();
  CollectibleBulkBehaviour* pile = drive != nullptr ? drive->TicketBulk() : nullptr;
  if (pile == nullptr) return;
  for (int i = 0; i < count; ++i) pile->PutCollectibleToBulk(true);
}
}  // namespace

// Copies the placed fields only. Tweens, counts, cached handles and the routine key stay at their
// defaults, and the copy's own Awake, OnEnable and Start fill them in.
ShuttleBehaviour::ShuttleBehaviour(const ShuttleBehaviour& other)
    : engine::Component(other),
      _wheels(other._wheels),
      _shuttleStackBehaviour(other._shuttleStackBehaviour),
      _exhaustParticle(other._exhaustParticle),
      _trailSpawnPoints(other._trailSpawnPoints),
      _frontLights(other._frontLights),
      _stopLights(other._stopLights),
      _vehicleDoorTransform(other._vehicleDoorTransform),
      _doorSide(other._doorSide),
      _rotateForwardWheels(other._rotateForwardWheels),
      _forwardWheelsTransform(other._forwardWheelsTransform),
      _wheelsGoPosSplineController(other._wheelsGoPosSplineController) {}

EmployeeController* ShuttleBehaviour::DriverEmployee() const { return _driverEmployee.Get(); }

engine::SplineFollower* ShuttleBehaviour::AheadSplineController() const { return _wheelsGoPosSplineController.Get(); }

// Prefers the cached stop, which still answers when the vehicle has been moved out from under its
// parent; the search upwards is the fallback.
ShuttleController* ShuttleBehaviour::GetShuttleController() const {
  if (ShuttleController* stop = _shuttleController.Get()) return stop;
  return GetGameObject().GetComponentInParent<ShuttleController>(true);
}

ShuttleStackBehaviour* ShuttleBehaviour::RoofStack() const {
  if (ShuttleStackBehaviour* roof = _shuttleStackBehaviour.Get()) return roof;
  return GetGameObject().GetComponentInChildren<ShuttleStackBehaviour>(true);
}

// The stack keeps the index of its top piece, so an index of 4 means 5 pieces and -1 means an
// empty roof.
std::int32_t ShuttleBehaviour::RoofCount() const {
  const ShuttleStackBehaviour* roof = RoofStack();
  return roof != nullptr ? roof->CurrentStackIndex() + 1 : 0;
}

void ShuttleBehaviour::SetShuttleStatus(ShuttleStatus status) {
  // Listeners run before the field changes: they get the new status as the argument, while the
  // field still holds the old one.
  OnShuttleStatusUpdated.Raise(status);
  _shuttleStatus = status;
}

void ShuttleBehaviour::Awake() {
  // The GUID makes the key unique to this vehicle, so stopping its auto-pilot can't stop that of
  // another shuttle.
  _autoPilotRoutineKey = "_autoPilotRoutineKey" + GetWorld().NewGuid();
  for (GateManager* gates : GetWorld().FindObjectsOfType<GateManager>(true)) {
    _gateManager = gates;
    // The first gate manager found is the one used for unloading.
    break;
  }
  for (StoreManager* store : GetWorld().FindObjectsOfType<StoreManager>(true)) _storeManagers.emplace_back(store);
  _splineController = GetGameObject().GetComponent<engine::SplineFollower>();
  _shuttleController = GetGameObject().GetComponentInParent<ShuttleController>(true);
  _shuttleManager = GetGameObject().GetComponentInParent<ShutterManager>(true);
  _collider = GetGameObject().GetComponent<engine::Collider>();
  // Off while parked; a player drive turns it on, so house and obstacle triggers react only then.
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (_splineController != nullptr) {
    engine::Handle<ShuttleBehaviour> self(this);
    _splineEnd = _splineController->EndReached.Add(*this, [self](engine::SplineFollower&) {
      if (ShuttleBehaviour* vehicle = self.Get()) vehicle->OnSplineEnd();
    });
  }
  if (engine::GameObject* exhaust = _exhaustParticle.Get())
    if (engine::Transform* body = exhaust->GetTransform().Parent()) {
      // The shake is built once on the exhaust's parent and kept paused. Endless loops and no
      // auto-kill let DriveStatus play and pause the same tween again and again.
      _vehicleShakeTween = engine::TweenPunchRotation(*body, {0, 0, 1}, 0.25f, 1, 1.0f);
      _vehicleShakeTween.SetLoops(-1).SetAutoKill(false);
      _vehicleShakeTween.Pause();
    }
  DriveStatus(false);
  engine::Transform* parent = GetTransform().Parent();
  _initialParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  // Position and rotation are recorded in world space, which is how BackToParking writes them
  // back.
  _initialPos = GetTransform().Position();
  _initialRot = GetTransform().Rotation();
}

// Records the resting pose of each roof piece in stack order. The end of a player drive restores
// them by the same index, so the two lists and the stack's pieces must keep their order.
void ShuttleBehaviour::Start() {
  _baggagesLocalPosition.clear();
  _baggagesRotation.clear();
  if (const ShuttleStackBehaviour* roof = RoofStack())
    for (const StackPieceBehaviour* piece : roof->StackPieces()) {
      _baggagesLocalPosition.push_back(piece->GetTransform().LocalPosition());
      _baggagesRotation.push_back(piece->GetTransform().LocalEulerAngles());
    }
}

void ShuttleBehaviour::OnEnable() {
  engine::Handle<ShuttleBehaviour> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (ShuttleBehaviour* vehicle = self.Get()) vehicle->Dispose();
  });
  // Looked up again on enabling, since the vehicle may sit under another stop by then.
  _shuttleController = GetGameObject().GetComponentInParent<ShuttleController>(true);
  if (engine::GameObject* door = _vehicleDoorTransform.Get())
    _vehicleDoorInitLocalPosition = door->GetTransform().LocalPosition();
}

void ShuttleBehaviour::OnDisable() {
  // Pairs with OnEnable, so a vehicle that is switched on and off doesn't collect subscriptions.
  _levelDisposed.Disconnect();
  if (engine::GameObject* exhaust = _exhaustParticle.Get())
    if (engine::Transform* body = exhaust->GetTransform().Parent()) engine::TweenSystem::Of(GetWorld()).Kill(*body);
  _vehicleShakeTween.Kill();
}

// Stops the running work of the vehicle when the level is disposed, and clears both wheel flags so
// that LateUpdate has nothing more to turn.
void ShuttleBehaviour::Dispose() {
  StopAllCoroutines();
  // The auto-pilot runs under CoroutineController and not as one of this component's own
  // coroutines, so it is stopped there by its key.
  if (CoroutineController::IsCoroutineRunning(_autoPilotRoutineKey))
    CoroutineController::StopCoroutine(_autoPilotRoutineKey);
  _doorTween.Kill();
  engine::TweenSystem::Of(GetWorld()).Kill(GetTransform());
  _wheelsSpinning = false;
  _frontWheelsTurning = false;
}

// Switches the shake, exhaust and front lights together. The stop lights are only ever put out
// here; OnPointerUp is what lights them.
void ShuttleBehaviour::DriveStatus(bool status) {
  if (status) {
    _vehicleShakeTween.Play();
  } else {
    for (const auto& light : _stopLights)
      if (engine::GameObject* go = light.Get()) go->SetActive(false);
    _vehicleShakeTween.Pause();
  }
  if (engine::GameObject* exhaust = _exhaustParticle.Get()) exhaust->SetActive(status);
  for (const auto& light : _frontLights)
    if (engine::GameObject* go = light.Get()) go->SetActive(status);
}

void ShuttleBehaviour::ToggleDoor(bool open, float durationDelay) {
  const ShuttleController* stop = GetShuttleController();
  // A stop that isn't activated keeps its door as it is.
  if (stop == nullptr || !stop->IsActivated) return;
  engine::GameObject* door = _vehicleDoorTransform.Get();
  // Ending the previous slide first keeps two tweens from pulling the door in opposite directions.
  _doorTween.Kill();
  if (!open) {
    // Closing clears the flag at once, while opening sets it only when the slide has ended. Code
    // that checks the flag therefore doesn't see a half-open door as open after a close.
    _isDoorOpened = false;
    if (door != nullptr)
      _doorTween = engine::TweenLocalMove(door->GetTransform(), _vehicleDoorInitLocalPosition, durationDelay);
    return;
  }
  // A side that is neither left nor right sends the door to its parent's origin.
  const engine::Vector3 target = _doorSide == DoorSide::Left    ? kLeftDoorOpen
                                 : _doorSide == DoorSide::Right ? kRightDoorOpen
                                                                : engine::Vector3{};
  engine::Handle<ShuttleBehaviour> self(this);
  auto opened = [self] {
    if (ShuttleBehaviour* vehicle = self.Get()) vehicle->_isDoorOpened = true;
  };
  if (door != nullptr) {
    _doorTween = engine::TweenLocalMove(door->GetTransform(), target, durationDelay);
    _doorTween.OnComplete(opened);
  } else {
    // Without a door object, a timer of the same length stands in for the slide, so the vehicle
    // still counts as open after the same time.
    _doorTween = engine::TweenSystem::Of(GetWorld()).DelayedCall(durationDelay, opened, engine::TweenClock::Scaled);
  }
}

// Snaps the door shut without a slide and, unlike ToggleDoor, without asking whether the stop is
// activated.
void ShuttleBehaviour::ResetDoor() {
  _doorTween.Kill();
  _isDoorOpened = false;
  if (engine::GameObject* door = _vehicleDoorTransform.Get())
    door->GetTransform().SetLocalPosition(_vehicleDoorInitLocalPosition);
}

void ShuttleBehaviour::ShowOneRoofPiece() {
  if (ShuttleStackBehaviour* roof = RoofStack()) roof->IncreaseStack(std::function<void()>{});
}

void ShuttleBehaviour::HideRoof() {
  if (ShuttleStackBehaviour* roof = RoofStack()) roof->DecreaseAllStack(std::function<void()>{});
}

void ShuttleBehaviour::InitShuttleBaggageStack(std::int32_t passengerCount) {
  for (std::int32_t i = 0; i < passengerCount; ++i) ShowOneRoofPiece();
}

// Walks the VIP to the entry point, then pays its tickets, lifts and shrinks it into the vehicle
// and returns it to the pool. The callback comes at the end of the animation, or at once if the
// vehicle or the VIP is gone when the walk ends.
void ShuttleBehaviour::OnPassengerEnter(PassengerController& passenger, engine::GameObject* shuttleEntryPoint,
                                        std::function<void()> callback) {
  engine::Handle<ShuttleBehaviour> self(this);
  engine::Handle<PassengerController> vip(&passenger);
  auto vanish = [self, vip, callback = std::move(callback)] {
    ShuttleBehaviour* vehicle = self.Get();
    PassengerController* p = vip.Get();
    if (vehicle == nullptr || p == nullptr) {
      // The caller is still told, so it isn't left waiting for a boarding that can't happen.
      if (callback) callback();
      return;
    }
    PutTickets(TicketsPerPassenger);
    PassengerMovementController* movement = p->GetPassengerMovementController();
    // Pausing the AI leaves the passenger's position to the tween; ContinueAI undoes this at the
    // end.
    if (movement != nullptr) movement->PauseAI();
    engine::TweenMove(p->GetTransform(), vehicle->GetTransform().Position() + engine::Vector3{0, 1, 0},
                      kVanishMoveSeconds);
    engine::Tween shrink = engine::TweenScale(p->GetTransform(), 0.0f, kVanishScaleSeconds);
    // The shrink waits for the move: the move runs from 0 to 0.6 seconds, the shrink from 0.6 to
    // 1.3.
    shrink.SetDelay(kVanishMoveSeconds);
    engine::TweenSystem::Of(vehicle->GetWorld())
        .DelayedCall(kVanishMoveSeconds + kVanishScaleSeconds + static_cast<float>(kVanishWait), [self, vip, callback] {
          ShuttleBehaviour* v = self.Get();
          // During a drive the roof shows the pick-ups of that drive, so a boarding VIP adds no
          // piece then.
          if (v != nullptr && !VIPMiniGameManager::InProgress) v->ShowOneRoofPiece();
          if (callback) callback();
          if (QuestPropagation::ShuttlePassengerPropagation.HasSubscribers())
            QuestPropagation::ShuttlePassengerPropagation.Raise();
          PassengerController* boarded = vip.Get();
          // The callback and the quest event above have already gone out; only the cleanup needs
          // the passenger.
          if (boarded == nullptr) return;
          boarded->ResetPassenger();
          if (v != nullptr)
            if (ShutterManager* queue = v->_shuttleManager.Get()) queue->RemovePassenger(*boarded);
          // The shrink ended at scale zero, so without this the pool would hand out an invisible
          // passenger next time.
          boarded->GetTransform().SetLocalScale({1, 1, 1});
          PassengerMovementController* m = boarded->GetPassengerMovementController();
          if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&boarded->GetGameObject());
          if (m != nullptr) m->ContinueAI();
        });
  };
  PassengerMovementController* movement = passenger.GetPassengerMovementController();
  if (movement == nullptr || shuttleEntryPoint == nullptr) {
    // With no way to walk or nowhere to walk to, boarding starts from where the passenger stands.
    vanish();
    return;
  }
  movement->MoveToPointWithCallback(shuttleEntryPoint->GetTransform().Position(), std::move(vanish));
}

void ShuttleBehaviour::OnPassengerPickedUp() {
  ShowOneRoofPiece();
  // This count decides how many VIPs are unloaded after a player drive. The roof is separate: an
  // obstacle hit takes a piece off the roof but leaves the count alone.
  ++_pickedUpPassengerCount;
}

void ShuttleBehaviour::OnObstacleHit() {
  if (ShuttleStackBehaviour* roof = RoofStack(); roof != nullptr && roof->CanDecrease()) {
    // Scattering comes before the decrease, while the top piece is still part of the stack.
    roof->ScatterTopObject();
    roof->DecreaseStack(std::function<void()>{});
  }
  // The drive hears of the hit even when the roof has no piece left to lose.
  if (VIPMiniGameManager* drive = VIPMiniGameManager::Instance()) drive->OnObstacleHit();
}

// Puts the vehicle on the road for a player drive. The follower gets its spline before it is
// enabled and played, and the count restarts at zero so that pick-ups of an earlier drive aren't
// unloaded again.
void ShuttleBehaviour::OnVIPMiniGameStarted(engine::Spline* spline) {
  OnVipMiniGameStarted.Raise();
  if (ShuttleStackBehaviour* roof = RoofStack()) roof->ToggleTailAnimator(true);
  if (_splineController != nullptr) {
    _splineController->SetSpline(spline);
    _splineController->SetEnabled(true);
    _splineController->Play();
  }
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
  _pickedUpPassengerCount = 0;
  DriveStatus(true);
  _wheelsSpinning = true;
  if (_rotateForwardWheels)
    if (engine::SplineFollower* ahead = _wheelsGoPosSplineController.Get()) {
      ahead->SetSpline(spline);
      ahead->SetEnabled(true);
      ahead->Play();
      // Set after Play, this puts the aiming point 10 units along the road, ahead of a vehicle at
      // its start.
      ahead->SetPosition(kAheadUnits);
      _frontWheelsTurning = true;
    }
}

void ShuttleBehaviour::LateUpdate() {
  if (_wheelsSpinning && _splineController != nullptr) {
    // Scaling by frame time makes the spin independent of the frame rate: at speed 10 and a frame
    // of 0.02 seconds, a wheel turns 10 x 50 x 0.02 = 10 degrees.
    const float degrees = _splineController->Speed() * kWheelDegreesPerSpeed * GetWorld().Time().deltaTime;
    for (const auto& wheel : _wheels)
      if (engine::GameObject* go = wheel.Get())
        go->GetTransform().SetLocalRotation(go->GetTransform().LocalRotation() *
                                            engine::Quaternion::Euler(degrees, 0, 0));
  }
  if (_frontWheelsTurning) {
    const engine::SplineFollower* ahead = _wheelsGoPosSplineController.Get();
    // Aiming ends just before the follower runs out of road, and stays off until the next player
    // drive.
    if (ahead == nullptr || ahead->RelativePosition() >= kAheadEnd) {
      _frontWheelsTurning = false;
      return;
    }
    for (const auto& wheel : _forwardWheelsTransform)
      if (engine::GameObject* go = wheel.Get()) go->GetTransform().LookAt(ahead->GetTransform().Position());
  }
}

// Changes the lights, trails and status for a press; the follower's speed isn't set here.
void ShuttleBehaviour::OnPointerDown() {
  _isMoving = true;
  for (const auto& light : _stopLights)
    if (engine::GameObject* go = light.Get()) go->SetActive(false);
  LeaveTrails();
  SetShuttleStatus(ShuttleStatus::Moving);
}

void ShuttleBehaviour::LeaveTrails() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  // Moving the trails off the vehicle with their world pose kept leaves the marks on the ground
  // while it drives on.
  for (const auto& trail : _currentTrailRenderers)
    if (engine::GameObject* go = trail.Get())
      go->GetTransform().SetParent(pool != nullptr ? &pool->GetTransform() : nullptr, true);
}

// Lays one pooled trail at each spawn point. They stay attached to the vehicle until LeaveTrails,
// and each one is cleared and switched off after TrailSeconds.
void ShuttleBehaviour::LayTrails() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  for (const auto& point : _trailSpawnPoints) {
    engine::GameObject* at = point.Get();
    if (at == nullptr) continue;
    engine::GameObject* trail = pool->SpawnObject(ObjectName::WheelTrail, &at->GetTransform());
    if (trail == nullptr) continue;
    trail->GetTransform().SetPosition(at->GetTransform().Position());
    trail->GetTransform().SetRotation(at->GetTransform().Rotation());
    _currentTrailRenderers.emplace_back(trail);
    engine::Handle<engine::GameObject> laid(trail);
    engine::TweenSystem::Of(GetWorld()).DelayedCall(TrailSeconds, [laid] {
      engine::GameObject* go = laid.Get();
      if (go == nullptr) return;
      // Clearing before switching off keeps old points from showing when the pooled trail is used
      // again.
      if (engine::TrailRenderer* line = go->GetComponent<engine::TrailRenderer>()) line->Clear();
      go->SetActive(false);
    });
  }
}

void ShuttleBehaviour::OnPointerUp() {
  _isMoving = false;
  // Emptied before new trails are laid, so the next LeaveTrails moves only the latest set.
  _currentTrailRenderers.clear();
  for (const auto& light : _stopLights)
    if (engine::GameObject* go = light.Get()) go->SetActive(true);
  LayTrails();
  SetShuttleStatus(ShuttleStatus::Idle);
}

// The parent is restored before the pose; the pose is in world space, so it comes out right even
// if the old parent is gone and the vehicle becomes a root.
void ShuttleBehaviour::BackToParking() {
  engine::GameObject* parent = _initialParent.Get();
  GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, true);
  GetTransform().SetPosition(_initialPos);
  GetTransform().SetRotation(_initialRot);
}

// Ends a player drive: the collider and followers stop at once, while parking, unloading and the
// reset of the roof pieces follow after their delays.
void ShuttleBehaviour::OnVIPMiniGameFinished() {
  OnVipMiniGameFinished.Raise();
  OnShuttleCompletedMinigame.Raise();
  if (ShuttleStackBehaviour* roof = RoofStack()) roof->ToggleTailAnimator(false);
  if (_splineController != nullptr) {
    _splineController->SetSpline(nullptr);
    _splineController->Stop();
  }
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  HideRoof();
  _wheelsSpinning = false;
  _frontWheelsTurning = false;
  DriveStatus(false);
  LeaveTrails();
  if (_rotateForwardWheels)
    if (engine::SplineFollower* ahead = _wheelsGoPosSplineController.Get()) {
      ahead->SetSpline(nullptr);
      ahead->Stop();
      ahead->SetEnabled(false);
    }
  engine::Handle<ShuttleBehaviour> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(ParkDelay, [self] {
    if (ShuttleBehaviour* vehicle = self.Get()) {
      vehicle->BackToParking();
      // Zero means no preset number, so the pick-ups counted during the drive are unloaded.
      vehicle->StartUnload(0);
    }
  });
  CoroutineController::DoAfterGivenTime(RoofRestDelay, [self] {
    ShuttleBehaviour* vehicle = self.Get();
    const ShuttleStackBehaviour* roof = vehicle != nullptr ? vehicle->RoofStack() : nullptr;
    if (roof == nullptr) return;
    const auto& pieces = roof->StackPieces();
    // Both sizes bound the loop, as the stack may hold more or fewer pieces now than when Start
    // recorded them.
    for (std::size_t i = 0; i < pieces.size() && i < vehicle->_baggagesLocalPosition.size(); ++i) {
      pieces[i]->GetTransform().SetLocalPosition(vehicle->_baggagesLocalPosition[i]);
      pieces[i]->GetTransform().SetLocalEulerAngles(vehicle->_baggagesRotation[i]);
    }
  });
}

// Starts the staff version of the drive. It doesn't turn on the collider, so houses give no VIPs
// on the way; the number to unload is drawn at the end instead. The stop's timer and the
// auto-pilot use the same duration.
void ShuttleBehaviour::OnEmployeeVIPMiniGameStarted(engine::Spline* spline, EmployeeController* driver) {
  if (ShuttleController* stop = GetShuttleController()) stop->StartTimer(EmployeeDriveSeconds);
  _driverEmployee = driver;
  if (_splineController != nullptr) {
    _splineController->SetSpline(spline);
    _splineController->SetEnabled(true);
    _splineController->Play();
  }
  _pickedUpPassengerCount = 0;
  _isInMiniGame = true;
  CoroutineController::StartCoroutine(AutoPilotRoutine(this), _autoPilotRoutineKey, true);
}

engine::Routine ShuttleBehaviour::AutoPilotRoutine(engine::Handle<ShuttleBehaviour> self) {
  ShuttleBehaviour* vehicle = self.Get();
  if (vehicle == nullptr) co_return;
  if (vehicle->_splineController != nullptr) vehicle->_splineController->SetSpeed(EmployeeDriveSpeed);
  float left = EmployeeDriveSeconds;
  while (true) {
    co_yield engine::EndOfFrame();
    // The vehicle may be destroyed between frames, so the handle is resolved again before each
    // use.
    if ((vehicle = self.Get()) == nullptr) co_return;
    // Counts down scaled by real frames: with 0.05 seconds left and a frame of 0.1, the result is
    // -0.05 and the drive ends in that frame.
    left -= vehicle->GetWorld().Time().deltaTime;
    if (left <= 0) break;
  }
  if (vehicle->_splineController != nullptr) vehicle->_splineController->SetSpeed(0);
  vehicle->OnEmployeeVIPMiniGameFinished();
}

void ShuttleBehaviour::OnEmployeeVIPMiniGameFinished() {
  if (_splineController != nullptr) {
    _splineController->SetSpline(nullptr);
    _splineController->Stop();
    _splineController->SetEnabled(false);
  }
  _isInMiniGame = false;
  HideRoof();
  engine::Handle<ShuttleBehaviour> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(ParkDelay, [self] {
    ShuttleBehaviour* vehicle = self.Get();
    if (vehicle == nullptr) return;
    vehicle->BackToParking();
    // The upper bound of the draw is exclusive, so the + 1 makes EmployeeUnloadMax itself
    // possible.
    vehicle->StartUnload(vehicle->GetWorld().Rng().Range(EmployeeUnloadMin, EmployeeUnloadMax + 1));
  });
  EmployeeController* driver = _driverEmployee.Get();
  // The manager needs the driver, so the handle is cleared only after this call.
  if (VIPMiniGameManager* drive = VIPMiniGameManager::Instance()) drive->FinishEmployeeVIPMiniGame(*this, driver);
  _driverEmployee = nullptr;
  if (ShuttleController* stop = GetShuttleController()) stop->IsBeingProcessed = false;
}

void ShuttleBehaviour::OnSplineEnd() {
  // The vehicle doesn't finish the drive by itself; it hands that to the manager.
  if (VIPMiniGameManager* drive = VIPMiniGameManager::Instance()) drive->FinishVIPMiniGame(*this);
}

// A non-zero argument overrides the counted pick-ups: after three pick-ups, 0 unloads three VIPs
// and 4 unloads four. A total of zero or less starts nothing.
void ShuttleBehaviour::StartUnload(std::int32_t employeeTravelPickedPassenger) {
  const std::int32_t n = employeeTravelPickedPassenger != 0 ? employeeTravelPickedPassenger : _pickedUpPassengerCount;
  if (n <= 0) return;
  StartCoroutine(UnloadPickedUpPassengers(this, n));
}

engine::Routine ShuttleBehaviour::UnloadPickedUpPassengers(engine::Handle<ShuttleBehaviour> self, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    // The wait lies between VIPs, so the first gets off at once and three take two intervals. The
    // total is a parameter, so the decrement in UnloadOne doesn't shorten the loop.
    if (i > 0) co_yield engine::WaitForSeconds(UnloadInterval);
    ShuttleBehaviour* vehicle = self.Get();
    if (vehicle == nullptr) co_return;
    vehicle->UnloadOne();
  }
}

// Brings one VIP out at the vehicle and finds it a place: first a store of a drawn kind, then the
// gate, and otherwise a walk to the VIP generation point and back to the pool.
void ShuttleBehaviour::UnloadOne() {
  --_pickedUpPassengerCount;
  PassengerGenerator* generator = PassengerGenerator::Instance();
  PassengerController* vip =
      generator != nullptr ? generator->GenerateOnePassenger(GetTransform().Position(), true) : nullptr;
  // Tickets are paid before the VIP is checked, so they count even when the generator yields none.
  PutTickets(TicketsPerPassenger);
  if (vip == nullptr) return;
  // Draws store type 0 or 1 once per VIP; stores of any other type are not considered.
  const auto kind = static_cast<StoreType>(GetWorld().Rng().Range(0, 2));
  const StoreCustomerBehaviour* customer = vip->GetGameObject().GetComponent<StoreCustomerBehaviour>();
  const bool shopped = customer != nullptr && customer->IsShopDone;
  std::vector<StoreManager*> stores;
  // A passenger whose shopping is done skips the stores, which leaves the list empty and leads on
  // to the gate.
  if (!shopped)
    for (const auto& h : _storeManagers)
      if (StoreManager* store = h.Get(); store != nullptr && store->IsStoreActive() &&
                                         store->IsTherePlaceInStandingArea() && store->GetStoreType() == kind)
        stores.push_back(store);
  if (!stores.empty()) {
    // The list isn't empty here, so the exclusive upper bound always gives a valid index.
    StoreManager* store = stores[static_cast<std::size_t>(GetWorld().Rng().Range(0, static_cast<int>(stores.size())))];
    vip->SetCurrentStage(StageType::Security);
    store->RegisterPassenger(*vip);
    return;
  }
  if (GateManager* gates = _gateManager.Get(); gates != nullptr && gates->IsTherePlaceInStandingArea()) {
    vip->SetCurrentStage(StageType::Security);
    gates->RegisterPassenger(*vip);
    return;
  }
  PassengerMovementController* movement = vip->GetPassengerMovementController();
  engine::Handle<PassengerController> away(vip);
  auto back = [away] {
    PassengerController* p = away.Get();
    if (p == nullptr) return;
    p->ResetPassenger();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&p->GetGameObject());
  };
  if (movement == nullptr || generator == nullptr) {
    // A passenger that can't walk goes back to the pool at once instead of standing by the
    // vehicle.
    back();
    return;
  }
  movement->MoveToPointWithCallback(generator->VipGenerationPoint(), back);
}

// Visits the same fields that the copy constructor copies; a new placed field belongs in both, or
// copies of the vehicle would lose it.
void ShuttleBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_wheels", _wheels);
  engine::Field(v, "_shuttleStackBehaviour", _shuttleStackBehaviour);
  engine::Field(v, "_exhaustParticle", _exhaustParticle);
  engine::Field(v, "_trailSpawnPoints", _trailSpawnPoints);
  engine::Field(v, "_frontLights", _frontLights);
  engine::Field(v, "_stopLights", _stopLights);
  engine::Field(v, "_vehicleDoorTransform", _vehicleDoorTransform);
  engine::Field(v, "_doorSide", _doorSide);
  engine::Field(v, "_rotateForwardWheels", _rotateForwardWheels);
  engine::Field(v, "_forwardWheelsTransform", _forwardWheelsTransform);
  engine::Field(v, "_wheelsGoPosSplineController", _wheelsGoPosSplineController);
}

}  // namespace airport
