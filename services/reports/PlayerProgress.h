// One timed step of the player's progress (a level, or the first "GameStart" step) and its wire wrapper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "services/reports/RealTimeStopwatch.h"

namespace airport {

/// The serialised fields are written in declared order: stepName, stepCount, stepDuration,
/// status. The preset duration and the stopwatch are not serialised; a record read back has a
/// stopped stopwatch at zero.
struct PlayerProgress {
  /// "GameStart", or "L" + the level number with at least three digits (L001, L1000).
  std::string stepName;
  /// Finished runs the record stands for; summed when queued records merge.
  std::int32_t stepCount = 0;
  /// Whole seconds spent in the step.
  std::int32_t stepDuration = 0;
  /// 1 succeeded, 0 failed.
  std::int32_t status = 0;

  PlayerProgress() = default;
  /// A running step: its stopwatch starts now. `duration`: preset seconds added at every fold.
  explicit PlayerProgress(std::string name, float duration = 0);

  /// stepName + status as decimal text (L0011, GameStart1).
  [[nodiscard]] std::string Key() const;
  /// Stops the stopwatch if it runs.
  void Pause();
  /// Starts the stopwatch if it is stopped.
  void Resume();
  /// Folds the time in: stops the stopwatch, adds its elapsed seconds and then the preset duration
  /// to stepDuration, each rounded half to even, and leaves the stopwatch stopped at zero.
  void SaveDuration();
  /// status = `targetStatus` unchanged, stepCount = 1, then the time is folded in.
  void Finalize(std::int32_t targetStatus);
  [[nodiscard]] bool IsRunning() const { return _stopwatch.IsRunning(); }
  [[nodiscard]] float PresetDuration() const { return _duration; }

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "stepName", stepName);
    engine::Field(v, "stepCount", stepCount);
    engine::Field(v, "stepDuration", stepDuration);
    engine::Field(v, "status", status);
  }

  /// Equal serialised fields (the stopwatch is not compared).
  friend bool operator==(const PlayerProgress& a, const PlayerProgress& b) {
    return a.stepName == b.stepName && a.stepCount == b.stepCount && a.stepDuration == b.stepDuration &&
           a.status == b.status;
  }

 private:
  float _duration = 0;
  RealTimeStopwatch _stopwatch;
};

/// The wire wrapper of a send: {"ProgressList":[...]}.
struct PlayerProgressCollection {
  std::vector<PlayerProgress> ProgressList;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "ProgressList", ProgressList); }
};

/// Whole seconds of `value`, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
[[nodiscard]] std::int32_t RoundHalfToEven(double value);

}  // namespace airport
