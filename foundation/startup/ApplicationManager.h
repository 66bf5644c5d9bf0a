// Sets the process up in the main scene: frame rate, tween capacity, periodic memory collection, exit date.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// Lives with the main scene for the whole run.
/// - Start: target frame rate 60, tween capacity 3750 tweens and 500 sequences, the line
///   "Exit Date: " + the saved exit date ("MM/dd/yyyy HH:mm:ss", "none" before the first exit) on
///   the engine's plain log, and the memory-collection routine under `_gCollectorPlannerRoutine`
///   unless that key runs: a full collection (engine::Device's) every 60 s of scaled time,
///   standing still at time scale 0, the first 60 s after start.
///   The routine runs on the scheduler, not on this object; disabling this component stops it by
///   key, and enabling it again does not restart it.
/// - Every frame: ApproximateFPS.
/// - When the application pauses and when it quits: the local date and time becomes the saved exit
///   date (ExitDateStore). Both handlers run before the statistics store's save pass of the same
///   event (this component comes early in execution order; the store's quit pass follows every quit
///   handler), so the date is saved in that pass. The pause stamp is there because a phone may end a
///   game in the background without a quit; the last moment the player left is then still known.
class ApplicationManager final : public engine::Component {
  ENGINE_COMPONENT(ApplicationManager, "ApplicationManager")

 public:
  /// 1 / the real (unscaled) duration of the last frame; 0 before the first frame.
  static inline float ApproximateFPS = 0;

  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweenCapacity = 3750;
  static constexpr int kSequenceCapacity = 500;
  /// Seconds of scaled time between memory collections.
  static constexpr double kCollectionInterval = 60.0;
  /// A full memory collection of the running world's device `delay` seconds of real time from now.
  static void ScheduleMemoryCollection(float delay);

  /// "_gCollectorPlannerRoutine" followed by a lower-case GUID made when the component is created.
  [[nodiscard]] const std::string& CollectorRoutineKey() const { return _gCollectorPlannerRoutine; }

  /// Early in every pass: before the statistics store's pause pass, after the frame-data cache.
  [[nodiscard]] int ExecutionOrder() const override { return -9000; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void StampExitDate();
  std::string _gCollectorPlannerRoutine;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() { ApproximateFPS = 0; }

  ENGINE_STATIC_RESET(ApplicationManager, ResetStatics);
};

}  // namespace airport
