// The hired shuttle driver: opens the doors of the VIP shuttles for boarding and boards full ones.
#pragma once

#include <string>

#include "airport/stages/ShutterManager.h"
#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeController.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "minigames/vip/ShuttleController.h"

namespace airport {

/// Wanders near where it starts (search depth 10) and samples its points again when a shuttle stop
/// opens.
class ShuttleDriverMovementController final : public WanderAIMovementController {
  ENGINE_COMPONENT(ShuttleDriverMovementController, "ShuttleDriverMovementController")

 public:
  ShuttleDriverMovementController() = default;
  ShuttleDriverMovementController(const ShuttleDriverMovementController& other) = default;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _shuttleActivated;
};

class ShuttleDriverAnimationController final : public EmployeeAnimationController {
  ENGINE_COMPONENT(ShuttleDriverAnimationController, "ShuttleDriverAnimationController")

 public:
  ShuttleDriverAnimationController() = default;
  ShuttleDriverAnimationController(const ShuttleDriverAnimationController& other) = default;
};

/// Hired like stage staff into a stop of the first shuttle queue, and never switched to a work
/// state: 1 s of real time after its first frame its own keyed loop starts and runs until it is
/// disposed. Each pass (waits in game time) it rests while it travels or sleeps, then takes the
/// first usable stop (activated, neither busy nor taken by another driver, not loaded by the
/// player, not driving; full ones first): it walks to the stop's door zone and, while VIPs still
/// board, opens the door every 1.25 s (a sleeping driver closes it instead); a full shuttle it
/// boards at the drive-start zone and waits there up to 10 s for the drive. With no stop to serve
/// it waits 3 s, wanders once, rests 5 s and looks again.
class ShuttleDriverController final : public EmployeeController {
  ENGINE_COMPONENT(ShuttleDriverController, "ShuttleDriverController")

 public:
  /// Seconds of real time between the first frame and the loop's start.
  static constexpr float ProcessStartDelay = 1.0f;
  /// Seconds of real time between enabling and the walk (with the stamina routine's restart).
  static constexpr float EnableDelay = 0.2f;
  /// Game seconds of the loop's short wait.
  static constexpr double ShortWait = 0.1;
  /// Game seconds between two door openings while VIPs board.
  static constexpr double DoorPeriod = 1.25;
  /// Game seconds a driver waits aboard a full shuttle for its drive.
  static constexpr float TravelWait = 10.0f;
  /// Seconds (real time) before an idle driver wanders, and game seconds it rests after.
  static constexpr double IdleWanderDelay = 3.0;
  static constexpr double IdleRest = 5.0;

  ShuttleDriverController() = default;
  ShuttleDriverController(const ShuttleDriverController& other) : EmployeeController(other) {}

  /// Stops its stamina routine and its loop when they run.
  void Dispose() override;

  /// The stop the loop serves next: full stops first, then in list order, the first that is
  /// activated, available, not loaded by the player and not driving; null when none.
  [[nodiscard]] ShuttleController* ChooseShuttle() const;
  [[nodiscard]] ShutterManager* GetShutterManager() const { return _shutterManager.Get(); }
  [[nodiscard]] ShuttleDriverMovementController* GetShuttleDriverMovementController() const { return _movement; }
  [[nodiscard]] ShuttleDriverAnimationController* GetShuttleDriverAnimationController() const { return _animation; }
  [[nodiscard]] bool IsBusy() const { return _isBusy; }
  [[nodiscard]] const std::string& ShuttleDriverProcessRoutineKey() const { return _shuttleDriverProcessRoutineKey; }

  /// The driver has boarded a full shuttle for its drive; the drive clears it when it ends.
  bool IsTraveling = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  static engine::Routine HiredJanitorProcessRoutine(engine::Handle<ShuttleDriverController> self);
  void PlayIdle() const;
  void PlayWalk() const;
  void PlayWorking() const;
  /// What the driver does when a walk of its loop arrives.
  enum class Arrival { AtDoor, Aboard };
  /// Walks to `point`; on arrival `_arrived` is set and the arrival's action done for `shuttle`.
  void WalkTo(engine::Vector3 point, Arrival arrival, engine::Handle<ShuttleController> shuttle);
  void OnArrived(Arrival arrival, ShuttleController* shuttle);

  engine::Handle<ShutterManager> _shutterManager;
  ShuttleDriverMovementController* _movement = nullptr;
  ShuttleDriverAnimationController* _animation = nullptr;
  bool _isBusy = false;
  bool _arrived = false;
  std::string _shuttleDriverProcessRoutineKey;
  engine::Tween _enableCall;
  engine::Tween _startCall;
};

}  // namespace airport
