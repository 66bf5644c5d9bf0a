// Advances routines: the routine pass and the end-of-frame pass of each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Log;

/// Identifies one started routine; stale ids (ended routines) are recognised as such.
struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  [[nodiscard]] bool IsNone() const { return generation == 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

/// Rules, all tested:
/// - Start() runs the first step at once, inside the call.
/// - A wait handed back during frame N is first tested in frame N+1 (end-of-frame waits: in the
///   end-of-frame pass of N when handed back before it, else of N+1); so a 0 s wait lasts a frame.
/// - Within a pass routines resume in start order; routines started during a pass wait for the next.
/// - A nested routine's first step runs at once; its parent resumes in the pass in which it ends.
/// - A routine whose owner is destroyed is ended before its next step, without running it.
/// - A step that throws ends that routine; the error is logged as an exception.
class RoutineRunner {
 public:
  struct Clock {
    double scaledTime = 0;
    double realTime = 0;
    std::uint64_t frame = 0;
  };

  explicit RoutineRunner(Log* log = nullptr);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  void SetClock(const Clock& clock) { clock_ = clock; }
  [[nodiscard]] const Clock& GetClock() const { return clock_; }

  /// Starts `routine` and runs its first step now. With an owner, the routine ends when the owner
  /// dies. Returns none when the routine ended in its first step.
  RoutineId Start(Routine routine, std::shared_ptr<const ObjectLife> owner = nullptr);
  /// Ends the routine; it never runs again. Unknown or ended ids are ignored.
  void Stop(RoutineId id);
  [[nodiscard]] bool IsRunning(RoutineId id) const;
  [[nodiscard]] std::size_t RunningCount() const { return running_; }

  /// Phase "routines": resumes every routine whose wait is over.
  void RunPass();
  /// Phase "end of frame": resumes the routines waiting for the end of this frame.
  void RunEndOfFrame();

 private:
  struct Record;
  bool Ready(Record& r);
  void Step(std::uint32_t index);
  void Finish(std::uint32_t index);
  void Compact();

  std::vector<std::unique_ptr<Record>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // slot indices in start order; ended ones removed lazily
  std::vector<RoutineId> endOfFrame_;
  std::size_t running_ = 0;
  std::size_t deadInOrder_ = 0;
  bool inEndOfFrame_ = false;
  Clock clock_;
  Log* log_;
};

}  // namespace engine
