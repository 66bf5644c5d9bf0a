// The movement part of path-following characters: walks to points through the level's path agents.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "characters/base/CharacterMovementController.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

namespace engine {
class DestinationSetter;
class PathAgent;
class PathRequester;
}  // namespace engine

namespace airport {

/// Needs a PathAgent, a PathRequester and a DestinationSetter on its object; they are found on
/// every enable, when the agent and setter are registered with AStarManager (and unregistered on
/// disable, so an inactive character is never updated).
///
/// Setting a target stores it in the destination setter and hands it to the agent at once, so a
/// path is requested as soon as a destination is set and the walk routines wait for its answer;
/// a character is therefore never given up for lack of a path before its request was answered.
///
/// Disabling (a pooled character) ends both walk routines without their callbacks, so a character
/// taken from the pool again carries no walk of its former life.
class AIMovementController : public CharacterMovementController {
 public:
  /// A new MoveToPoint this close (world units) to the stored target is ignored.
  static constexpr float MinDestinationThreshold = 0.35f;

  /// Walks to `point`: the move state starts once the path is calculated, idle follows on arrival.
  void MoveToPoint(engine::Vector3 point);
  /// Walks to `point` and calls `callback` on arrival (in the frame the destination is reached).
  /// A second call before arrival replaces the first, whose callback is never called. When the
  /// answered request found no path: a passenger is reset and returned to the pool; other
  /// characters (staff) are never pooled: the walk is dropped with a warning. No callback then.
  /// A target that cannot be reached counts as reached at the end of the partial path (logged).
  void MoveToPointWithCallback(engine::Vector3 point, std::function<void()> callback);
  /// Cancels a walk with callback, switches to idle and makes the current position the target.
  void StopAISuddenly();
  /// Teleports the agent (clearing its path) and stores the point as the target.
  void Warp(engine::Vector3 point);
  void SetTarget(engine::Vector3 point);
  [[nodiscard]] engine::Vector3 GetTarget() const;
  void PauseAI();
  void ContinueAI();
  void AnimateIdle();
  void AnimateMove();
  void SetTagsBitMask(int maskValue);
  /// Stops this part's routines (level disposal).
  virtual void Dispose();
  void OnTargetReached();

  [[nodiscard]] engine::PathAgent* Agent() const { return _agent; }
  [[nodiscard]] engine::PathRequester* Requester() const { return _pathRequester; }
  [[nodiscard]] engine::DestinationSetter* Setter() const { return _destinationSetter; }
  [[nodiscard]] const std::string& MovementWithCallbackRoutineKey() const { return _movementWithCallbackRoutineKey; }
  [[nodiscard]] const std::string& WaitingForPathRoutineKey() const { return _waitingForPathRoutineKey; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  AIMovementController() = default;
  AIMovementController(const AIMovementController& other) : CharacterMovementController(other) {}

 private:
  static engine::Routine WaitingForPathRoutine(engine::Handle<AIMovementController> self);
  static engine::Routine MovementWithCallbackRoutine(engine::Handle<AIMovementController> self, engine::Vector3 point,
                                                     std::function<void()> callback);
  /// The answered request found nothing: pool a passenger, keep any other character.
  void GiveUpWalk();
  /// At the destination, or at the end of a partial path (the target is unreachable).
  bool HasArrived();
  void StopKeyedRoutines();

  engine::DestinationSetter* _destinationSetter = nullptr;  ///< same object, found on enable
  engine::PathAgent* _agent = nullptr;
  engine::PathRequester* _pathRequester = nullptr;
  std::string _movementWithCallbackRoutineKey;
  std::string _waitingForPathRoutineKey;
  engine::Connection _targetReached;
  engine::Connection _levelDisposed;
};

}  // namespace airport
