// The player's VIP road drive: the road, the speed under the finger, and the drive's start and end.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace engine {
class Joystick;
class SplineFollower;
}  // namespace engine

namespace airport {

class CollectibleBulkBehaviour;
class EmployeeController;
class RoadBehaviour;
class ShuttleBehaviour;

/// Keeps one random road copied from `_roads` under itself (made at creation and after every
/// player's drive). A player's drive hides the player inside the shuttle, which then follows the
/// road while a finger is held (speed 15 within 0.25 s; released, 0 within 0.75 s); the road's end
/// brings everything back and draws the next road. A hired driver's drive uses the road current
/// at its start and ends by its vehicle's 10 s timer.
class VIPMiniGameManager final : public SingletonBehaviour<VIPMiniGameManager> {
  ENGINE_COMPONENT(VIPMiniGameManager, "VIPMiniGameManager")

 public:
  VIPMiniGameManager() = default;
  VIPMiniGameManager(const VIPMiniGameManager& other)
      : SingletonBehaviour<VIPMiniGameManager>(other),
        _roads(other._roads),
        _placementRef(other._placementRef),
        _parkingLotExitPoint(other._parkingLotExitPoint),
        _employeeTeleportTransform(other._employeeTeleportTransform),
        _ticketBulk(other._ticketBulk) {}

  /// True while the player's VIP drive runs.
  static inline bool InProgress = false;
  /// (running) True when the player's VIP drive starts, false when it ends.
  static inline engine::Event<bool> PlayerVIPMiniGameStatusPropagation;
  static void ResetStatics() {
    InProgress = false;
    PlayerVIPMiniGameStatusPropagation.Clear();
  }

  /// Units per second at full speed, and the seconds of the acceleration and of the braking.
  static constexpr float MaxSpeed = 15.0f;
  static constexpr float SpeedTweenDur = 0.25f;
  static constexpr float BrakeTweenDur = 0.75f;

  void StartVIPMiniGame(ShuttleBehaviour& shuttle);
  void StartEmployeeVIPMiniGame(ShuttleBehaviour& shuttle, EmployeeController* driverEmployee);
  /// The end of a road was reached by `shuttle`; only the vehicle of the player's drive ends it.
  void FinishVIPMiniGame(ShuttleBehaviour& shuttle);
  void FinishEmployeeVIPMiniGame(ShuttleBehaviour& shuttle, EmployeeController* driverEmployee);
  void OnPointerDown();
  void OnPointerUp();
  /// The roof lost a piece to an obstacle: while the finger is down the shuttle stops dead and
  /// speeds up again.
  void OnObstacleHit();
  /// The current road goes and a random one of `_roads` takes its place.
  void SpawnRandomRoad();

  [[nodiscard]] RoadBehaviour* CurrentRoad() const;
  [[nodiscard]] ShuttleBehaviour* PlayerShuttle() const;
  [[nodiscard]] engine::SplineFollower* PlayerSplineController() const;
  [[nodiscard]] CollectibleBulkBehaviour* TicketBulk() const;
  [[nodiscard]] engine::GameObject* ParkingLotExitPoint() const { return _parkingLotExitPoint.Get(); }
  [[nodiscard]] const std::vector<engine::Handle<RoadBehaviour>>& Roads() const { return _roads; }

  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<RoadBehaviour>> _roads;
  engine::Handle<engine::GameObject> _placementRef;
  engine::Handle<engine::GameObject> _parkingLotExitPoint;
  engine::Handle<engine::GameObject> _employeeTeleportTransform;
  engine::Handle<CollectibleBulkBehaviour> _ticketBulk;

 protected:
  void OnAwake() override;

 private:
  void TweenSpeed(float to, float duration);
  void SetSpeed(float speed);
  void ToggleRoadObstacles(bool on);
  void ToggleJoystick(bool on);
  void SubscribePointer(bool on);

  /// Whether a hired drive runs on `road`.
  [[nodiscard]] bool IsHiredDriveOn(const RoadBehaviour& road) const;
  /// Destroys the replaced roads no hired drive runs on any more.
  void DropRetiredRoads();

  engine::Handle<RoadBehaviour> _currentRoad;
  /// Replaced roads a hired drive still runs on: out of the player's way, gone when it ends.
  std::vector<engine::Handle<RoadBehaviour>> _retiredRoads;
  engine::Handle<ShuttleBehaviour> _playerShuttle;
  engine::Handle<engine::Joystick> _joystick;
  engine::Tween _speedTween;
  engine::Vector3 _playerDropPos{};
  engine::ScopedConnection _pointerDown;
  engine::ScopedConnection _pointerUp;

  ENGINE_STATIC_RESET(VIPMiniGameManager, ResetStatics);
};

}  // namespace airport
