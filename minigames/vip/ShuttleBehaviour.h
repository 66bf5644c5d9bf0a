// The VIP shuttle vehicle parked at a stop: its door, its roof stack, its drives and its unloading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Quaternion.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Spline;
class SplineFollower;
}  // namespace engine

namespace airport {

class EmployeeController;
class GateManager;
class PassengerController;
class ShuttleController;
class ShuttleStackBehaviour;
class ShutterManager;
class StoreManager;

enum class ShuttleStatus : std::int32_t { Idle = 0, Moving = 1 };
enum class DoorSide : std::int32_t { Left = 0, Right = 1 };

/// At the stop it slides its door, swallows boarding VIPs (two tickets each into the VIP ticket
/// pile) and shows them on its roof. A drive moves it along a road spline: the player's with lights,
/// shake, wheels, trails and contacts (its collider is on only then), a hired driver's as a plain
/// 10 s run at speed 10. When a drive ends it jumps back to its parking pose and unloads the VIPs it
/// brought back, one every 0.4 s, into a store, the gates or away, each again worth two tickets.
class ShuttleBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ShuttleBehaviour, "ShuttleBehaviour")

 public:
  ShuttleBehaviour() = default;
  ShuttleBehaviour(const ShuttleBehaviour& other);

  /// Raised when the player's drive starts and ends (the trigger sounds listen).
  static inline engine::StaticEvent<> OnVipMiniGameStarted;
  static inline engine::StaticEvent<> OnVipMiniGameFinished;
  static void ResetStatics() {
    OnVipMiniGameStarted.Clear();
    OnVipMiniGameFinished.Clear();
  }

  /// Tickets each VIP puts into the VIP pile when boarding and when unloaded.
  static constexpr int TicketsPerPassenger = 2;
  /// A hired driver's drive: seconds and speed.
  static constexpr float EmployeeDriveSeconds = 10.0f;
  static constexpr float EmployeeDriveSpeed = 10.0f;
  /// Seconds between two unloaded VIPs.
  static constexpr double UnloadInterval = 0.4;
  /// Real seconds before the vehicle is back at its parking pose after a drive.
  static constexpr float ParkDelay = 0.05f;
  /// Real seconds after the player's drive before the roof pieces get their rest poses back.
  static constexpr double RoofRestDelay = 2.0;
  /// Real seconds a released button's trails stay.
  static constexpr float TrailSeconds = 10.0f;
  /// A hired driver's drive unloads this many VIPs, drawn.
  static constexpr std::int32_t EmployeeUnloadMin = 1;
  static constexpr std::int32_t EmployeeUnloadMax = 6;

  /// The status changed (the shuttle sound listens); raised before the new value is stored.
  engine::Event<ShuttleStatus> OnShuttleStatusUpdated;
  /// The player's drive of this vehicle ended.
  engine::Event<> OnShuttleCompletedMinigame;

  [[nodiscard]] bool IsDoorOpened() const { return _isDoorOpened; }
  /// The drive button is held.
  [[nodiscard]] bool IsMoving() const { return _isMoving; }
  /// A hired driver's drive runs.
  [[nodiscard]] bool IsInMiniGame() const { return _isInMiniGame; }
  [[nodiscard]] ShuttleStatus GetShuttleStatus() const { return _shuttleStatus; }
  void SetShuttleStatus(ShuttleStatus status);
  [[nodiscard]] std::int32_t PickedUpPassengerCount() const { return _pickedUpPassengerCount; }
  [[nodiscard]] EmployeeController* DriverEmployee() const;
  [[nodiscard]] engine::SplineFollower* SplineController() const { return _splineController; }
  [[nodiscard]] engine::SplineFollower* AheadSplineController() const;
  [[nodiscard]] ShuttleController* GetShuttleController() const;
  [[nodiscard]] ShuttleStackBehaviour* RoofStack() const;
  /// Roof pieces shown now (0 when the vehicle has no roof stack).
  [[nodiscard]] std::int32_t RoofCount() const;
  [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& CurrentTrails() const {
    return _currentTrailRenderers;
  }

  /// Only on an activated stop. Closing clears the flag at once and slides the door back; opening
  /// sets the flag once the door has slid open after `durationDelay` seconds.
  void ToggleDoor(bool open, float durationDelay);
  /// The door closed at once.
  void ResetDoor();
  /// `passengerCount` more roof pieces.
  void InitShuttleBaggageStack(std::int32_t passengerCount);
  /// The boarding VIP walks to the entry point, pays two tickets into the VIP pile, vanishes into
  /// the vehicle and, 1 s of real time later, adds a roof piece (not during a player's drive),
  /// calls `callback` and raises the shuttle-passenger mission signal before going back to the pool.
  void OnPassengerEnter(PassengerController& passenger, engine::GameObject* shuttleEntryPoint,
                        std::function<void()> callback);

  /// The road's houses and obstacles.
  void OnPassengerPickedUp();
  void OnPassengerDrop() {}
  void OnObstacleHit();

  /// The player's drive on `spline`, and its end.
  void OnVIPMiniGameStarted(engine::Spline* spline);
  void OnVIPMiniGameFinished();
  /// A hired driver's 10 s drive on `spline`; its end unloads 1 to 6 VIPs.
  void OnEmployeeVIPMiniGameStarted(engine::Spline* spline, EmployeeController* driver);
  void OnEmployeeVIPMiniGameFinished();
  void OnPointerDown();
  void OnPointerUp();
  /// Stops the vehicle's routines and tweens (the level is disposed).
  void Dispose();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _wheels;
  engine::Handle<ShuttleStackBehaviour> _shuttleStackBehaviour;
  engine::Handle<engine::GameObject> _exhaustParticle;
  std::vector<engine::Handle<engine::GameObject>> _trailSpawnPoints;
  std::vector<engine::Handle<engine::GameObject>> _frontLights;
  std::vector<engine::Handle<engine::GameObject>> _stopLights;
  engine::Handle<engine::GameObject> _vehicleDoorTransform;
  DoorSide _doorSide = DoorSide::Left;
  bool _rotateForwardWheels = false;
  std::vector<engine::Handle<engine::GameObject>> _forwardWheelsTransform;
  engine::Handle<engine::SplineFollower> _wheelsGoPosSplineController;

 private:
  void DriveStatus(bool status);
  void LeaveTrails();
  void LayTrails();
  void BackToParking();
  void HideRoof();
  void ShowOneRoofPiece();
  void StartUnload(std::int32_t employeeTravelPickedPassenger);
  void UnloadOne();
  static engine::Routine UnloadPickedUpPassengers(engine::Handle<ShuttleBehaviour> self, std::int32_t count);
  static engine::Routine AutoPilotRoutine(engine::Handle<ShuttleBehaviour> self);
  void OnSplineEnd();

  engine::SplineFollower* _splineController = nullptr;
  engine::Handle<ShuttleController> _shuttleController;
  engine::Handle<ShutterManager> _shuttleManager;
  engine::Handle<GateManager> _gateManager;
  std::vector<engine::Handle<StoreManager>> _storeManagers;
  engine::Handle<engine::Collider> _collider;
  std::vector<engine::Vector3> _baggagesLocalPosition;
  std::vector<engine::Vector3> _baggagesRotation;
  ShuttleStatus _shuttleStatus = ShuttleStatus::Idle;
  std::int32_t _pickedUpPassengerCount = 0;
  engine::Handle<engine::GameObject> _initialParent;
  engine::Vector3 _initialPos{};
  engine::Quaternion _initialRot = engine::Quaternion::Identity();
  engine::Vector3 _vehicleDoorInitLocalPosition{};
  bool _isDoorOpened = false;
  bool _isMoving = false;
  bool _isInMiniGame = false;
  bool _wheelsSpinning = false;
  bool _frontWheelsTurning = false;
  engine::Handle<EmployeeController> _driverEmployee;
  std::string _autoPilotRoutineKey;
  engine::Tween _vehicleShakeTween;
  engine::Tween _doorTween;
  std::vector<engine::Handle<engine::GameObject>> _currentTrailRenderers;
  engine::ScopedConnection _splineEnd;
  engine::ScopedConnection _levelDisposed;

  ENGINE_STATIC_RESET(ShuttleBehaviour, ResetStatics);
};

}  // namespace airport
