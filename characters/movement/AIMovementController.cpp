/*
 * Walks a character by giving a target to the destination setter and path agent, then following
 * the path request in routines. MoveToPoint waits for the path and leaves the arrival to the
 * agent's event, while MoveToPointWithCallback polls for arrival itself and then calls back. Both
 * run in CoroutineController under per-character keys, so a new walk can replace the previous one
 * of its kind, and disabling or level disposal can end them. Components are looked up on enable,
 * after Awake has made the keys.
 */
#include "characters/movement/AIMovementController.h"

#include "airport/game/InGameController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/base/CharacterStateController.h"
#include "characters/movement/AStarManager.h"
#include "characters/passengers/PassengerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "foundation/routines/CoroutineController.h"

namespace airport {

void AIMovementController::Awake() {
  CharacterMovementController::Awake();
  // CoroutineController finds routines by key alone, so the guid keeps one character from stopping
  // another's walk.
  _movementWithCallbackRoutineKey = "_movementWithCallbackRoutineKey" + GetWorld().NewGuid();
  _waitingForPathRoutineKey = "_waitingForPathRoutineKey" + GetWorld().NewGuid();
}

void AIMovementController::OnEnable() {
  CharacterMovementController::OnEnable();
  _levelDisposed.Disconnect();
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [this] { Dispose(); });
  engine::GameObject& go = GetGameObject();
  _destinationSetter = go.GetComponent<engine::DestinationSetter>();
  _agent = go.GetComponent<engine::PathAgent>();
  _pathRequester = go.GetComponent<engine::PathRequester>();
  // A missing component is only logged and enabling goes on, so SetTarget, Warp and the walk
  // routines test these pointers before use.
  if (_agent == nullptr || _destinationSetter == nullptr || _pathRequester == nullptr)
    engine::Debug::LogError("AIMovementController on '" + go.Name() +
                            "' needs a PathAgent, a PathRequester and a DestinationSetter");
  if (AStarManager* manager = AStarManager::Instance()) {
    manager->AddAgent(_agent);
    manager->AddDestinationSetter(_destinationSetter);
  }
}

void AIMovementController::OnDisable() {
  _levelDisposed.Disconnect();
  _targetReached.Disconnect();
  StopKeyedRoutines();
  // The manager may be gone already when the level or the run is torn down: nothing to leave then.
  if (AStarManager* manager = AStarManager::BoundInstance()) {
    manager->RemoveAgent(_agent);
    manager->RemoveDestinationSetter(_destinationSetter);
  }
  CharacterMovementController::OnDisable();
}

void AIMovementController::StopKeyedRoutines() {
  if (CoroutineController::IsCoroutineRunning(_movementWithCallbackRoutineKey))
    CoroutineController::StopCoroutine(_movementWithCallbackRoutineKey);
  if (CoroutineController::IsCoroutineRunning(_waitingForPathRoutineKey))
    CoroutineController::StopCoroutine(_waitingForPathRoutineKey);
}

void AIMovementController::Dispose() {
  // The keyed routines were started through CoroutineController, so they are stopped by key as
  // well as through the component's own call.
  StopAllCoroutines();
  StopKeyedRoutines();
}

void AIMovementController::MoveToPoint(engine::Vector3 point) {
  _targetReached.Disconnect();
  if (_destinationSetter != nullptr &&
      engine::Vector3::Distance(_destinationSetter->Point(), point) <= MinDestinationThreshold)
    return;
  // The target goes in before the routine starts, because the routine waits on the agent's pending
  // path and would otherwise look at the previous request.
  SetTarget(point);
  if (CoroutineController::IsCoroutineRunning(_waitingForPathRoutineKey))
    CoroutineController::StopCoroutine(_waitingForPathRoutineKey);
  CoroutineController::StartCoroutine(WaitingForPathRoutine(this), _waitingForPathRoutineKey);
}

// Static and given a handle, because the character may be destroyed while the routine is
// suspended; the handle is tested again after each wait.
engine::Routine AIMovementController::WaitingForPathRoutine(engine::Handle<AIMovementController> self) {
  while (self && self->_agent != nullptr && self->_agent->PathPending()) co_yield engine::NextFrame();
  AIMovementController* movement = self.Get();
  if (movement == nullptr || movement->_agent == nullptr) co_return;
  movement->_targetReached.Disconnect();
  // Connected only once the path is no longer pending, so an arrival raised during the wait cannot
  // switch this walk to idle.
  movement->_targetReached =
      movement->_agent->TargetReachedPropagation.Add(*movement, [movement] { movement->OnTargetReached(); });
  movement->AnimateMove();
}

void AIMovementController::OnTargetReached() {
  // One connection serves one arrival; the next MoveToPoint walk connects anew.
  _targetReached.Disconnect();
  AnimateIdle();
}

void AIMovementController::MoveToPointWithCallback(engine::Vector3 point, std::function<void()> callback) {
  if (CoroutineController::IsCoroutineRunning(_movementWithCallbackRoutineKey))
    CoroutineController::StopCoroutine(_movementWithCallbackRoutineKey);
  CoroutineController::StartCoroutine(MovementWithCallbackRoutine(this, point, std::move(callback)),
                                      _movementWithCallbackRoutineKey, true);
}

engine::Routine AIMovementController::MovementWithCallbackRoutine(engine::Handle<AIMovementController> self,
                                                                  engine::Vector3 point,
                                                                  std::function<void()> callback) {
  if (!self) co_return;
  self->SetTarget(point);
  while (self && self->_agent != nullptr && self->_agent->PathPending()) co_yield engine::NextFrame();
  AIMovementController* movement = self.Get();
  if (movement == nullptr || movement->_agent == nullptr || movement->_pathRequester == nullptr) co_return;
  // This shared pointer keeps the path alive across the wait below, even if the requester moves on
  // to another path.
  std::shared_ptr<engine::NavPath> path = movement->_pathRequester->CurrentPath();
  if (path == nullptr || path->Failed()) {
    movement->GiveUpWalk();
    co_return;
  }
  if (!path->IsDone()) co_yield path;
  if (!self) co_return;
  self->AnimateMove();
  while (self && !self->HasArrived()) co_yield engine::EndOfFrame();
  if (!self) co_return;
  // Idle comes before the callback, so a state or walk started by the callback is not overwritten.
  // Nothing touches the character after it, so the callback may also pool or destroy it.
  self->AnimateIdle();
  if (callback) callback();
}

// Uses the agent and requester unchecked; the callback walk tests both before it starts polling.
// Reaching the end of the path is not enough by itself: if that path is not partial, the result is
// false and the walk keeps waiting for the destination.
bool AIMovementController::HasArrived() {
  if (_agent->ReachedDestination()) return true;
  if (_agent->PathPending() || !_agent->ReachedEndOfPath()) return false;
  const std::shared_ptr<engine::NavPath>& path = _pathRequester->CurrentPath();
  if (path == nullptr || !path->IsPartial()) return false;
  // The target cannot be reached: the walk ends as near to it as the grid allows.
  engine::Debug::LogWarning("'" + GetGameObject().Name() +
                            "' cannot reach its target; its walk ends at the nearest point");
  return true;
}

void AIMovementController::GiveUpWalk() {
  engine::GameObject& go = GetGameObject();
  if (auto* passenger = go.GetComponent<PassengerController>()) {
    // The passenger is reset before the pool takes the object back, so it goes in without the
    // state of this trip.
    passenger->ResetPassenger();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnToPool(&go);
  } else {
    engine::Debug::LogWarning("'" + go.Name() + "' found no path to its target; it stays where it is");
  }
  // The walk routine itself calls this method and ends right after it, so its key may still count
  // as running here.
  if (CoroutineController::IsCoroutineRunning(_movementWithCallbackRoutineKey))
    CoroutineController::StopCoroutine(_movementWithCallbackRoutineKey);
}

void AIMovementController::StopAISuddenly() {
  if (CoroutineController::IsCoroutineRunning(_movementWithCallbackRoutineKey))
    CoroutineController::StopCoroutine(_movementWithCallbackRoutineKey);
  AnimateIdle();
  // Otherwise the agent would still hold the old destination while the character plays idle.
  SetTarget(GetTransform().Position());
}

void AIMovementController::Warp(engine::Vector3 point) {
  if (_agent != nullptr) _agent->Teleport(point, true);
  // Replaces the old target, so the agent is not sent back to it from the new place.
  SetTarget(point);
}

void AIMovementController::SetTarget(engine::Vector3 point) {
  if (_destinationSetter != nullptr) {
    // The target object is cleared first, leaving the point as the destination.
    _destinationSetter->SetTarget(nullptr);
    _destinationSetter->SetPoint(point);
  }
  if (_agent != nullptr) _agent->SetDestination(point);
}

engine::Vector3 AIMovementController::GetTarget() const {
  return _destinationSetter != nullptr ? _destinationSetter->Current() : GetTransform().Position();
}

// Sets only the agent's stop flag: target, path and walk routines remain, so ContinueAI resumes
// the same walk.
void AIMovementController::PauseAI() {
  if (_agent != nullptr) _agent->SetStopped(true);
}

void AIMovementController::ContinueAI() {
  if (_agent != nullptr) _agent->SetStopped(false);
}

void AIMovementController::AnimateIdle() {
  if (_characterControllerBase == nullptr) return;
  if (auto* state = _characterControllerBase->GetCharacterStateController()) state->SwitchToIdleState();
}

void AIMovementController::AnimateMove() {
  // A walk that starts after PauseAI lifts the pause, since the move state would otherwise play on
  // the spot.
  if (_agent != nullptr && _agent->IsStopped()) _agent->SetStopped(false);
  if (_characterControllerBase == nullptr) return;
  if (auto* state = _characterControllerBase->GetCharacterStateController()) state->SwitchToMoveState();
}

void AIMovementController::SetTagsBitMask(int maskValue) {
  // The cast keeps the bit pattern: -1 becomes 0xFFFFFFFF, with all 32 bits set.
  if (_pathRequester != nullptr) _pathRequester->SetTraversableTags(static_cast<std::uint32_t>(maskValue));
}

}  // namespace airport
