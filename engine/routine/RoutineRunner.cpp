/*
 * Runs routines as stacks of coroutines kept in reusable slots. Start takes a slot and steps it at
 * once; after that RunPass tests each wait through Ready and steps those that are over, while
 * end-of-frame waits go through their own queue. Step runs a routine until it hands back a wait
 * that must last, and Finish retires it. The clock has to be set before each frame's passes, since
 * waits are measured against it.
 */
#include "engine/routine/RoutineRunner.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Clock sums of many float frame deltas carry rounding; a wait of exactly N seconds must not lose a frame to it.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// Held by pointer in slots_, so a reference to a record stays good when a step starts further
// routines and slots_ grows. Generation begins at 1 because 0 marks the empty id.
struct RoutineRunner::Record {
  std::uint32_t generation = 1;
  bool active = false;
  bool executing = false;
  bool stopRequested = false;
  std::vector<Routine> stack;  // the routine, then the nested routines it waits for
  std::shared_ptr<const ObjectLife> owner;
  std::uint64_t yieldFrame = 0;
  std::uint64_t endOfFrame = 0;
  double deadline = 0;
};

RoutineRunner::RoutineRunner(Log* log) : log_(log) {}
RoutineRunner::~RoutineRunner() = default;

RoutineId RoutineRunner::Start(Routine routine, std::shared_ptr<const ObjectLife> owner) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Record>());
  }
  Record& r = *slots_[index];
  r.active = true;
  r.stopRequested = false;
  r.stack.clear();
  r.stack.push_back(std::move(routine));
  r.owner = std::move(owner);
  order_.push_back(index);
  ++running_;
  const RoutineId id{index, r.generation};
  Step(index);
  // A routine that ended in its first step has already had its generation raised, so the id no
  // longer matches and the caller gets none.
  return IsRunning(id) ? id : RoutineId{};
}

void RoutineRunner::Stop(RoutineId id) {
  if (!IsRunning(id)) return;
  Record& r = *slots_[id.index];
  if (r.executing) {
    r.stopRequested = true;  // ended when its current step returns
  } else {
    Finish(id.index);
  }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  if (id.IsNone() || id.index >= slots_.size()) return false;
  const Record& r = *slots_[id.index];
  return r.active && !r.stopRequested && r.generation == id.generation;
}

void RoutineRunner::Finish(std::uint32_t index) {
  Record& r = *slots_[index];
  if (!r.active) return;
  r.active = false;
  r.stopRequested = false;
  r.owner.reset();
  // Makes ids already handed out stale. The slot is not put on free_ here because order_ still
  // lists it; reusing it now would list it twice and step the new routine twice per pass.
  ++r.generation;
  --running_;
  ++deadInOrder_;
  // Destroying the frames may run destructors of locals; the record is already inactive.
  std::vector<Routine> frames = std::move(r.stack);
  r.stack.clear();
}

// Loops so that nesting costs no frame. When a parent yields a child, the stack grows to parent,
// child and the child runs at once; when the child ends it is popped and the parent resumes in the
// same call.
void RoutineRunner::Step(std::uint32_t index) {
  Record& r = *slots_[index];
  r.executing = true;
  bool finished = false;
  for (;;) {
    if (r.stopRequested) {
      finished = true;
      break;
    }
    bool more = false;
    try {
      more = r.stack.back().MoveNext();
    } catch (const std::exception& e) {
      if (log_) log_->Exception(std::string("Routine ended by an exception: ") + e.what());
      finished = true;
      break;
    } catch (...) {
      if (log_) log_->Exception("Routine ended by an exception");
      finished = true;
      break;
    }
    if (r.stopRequested) {
      finished = true;
      break;
    }
    if (!more) {
      r.stack.pop_back();
      if (r.stack.empty()) {
        finished = true;
        break;
      }
      continue;  // the parent resumes in this same pass
    }
    Wait& w = r.stack.back().Current();
    if (w.kind == WaitKind::Nested) {
      std::shared_ptr<Routine> child = std::move(w.child);
      // A null or empty child is not pushed, so the parent simply resumes.
      if (child && child->Valid()) r.stack.push_back(std::move(*child));
      continue;  // the child's first step runs now
    }
    r.yieldFrame = clock_.frame;
    if (w.kind == WaitKind::ScaledSeconds) r.deadline = clock_.scaledTime + w.seconds;
    if (w.kind == WaitKind::RealSeconds) r.deadline = clock_.realTime + w.seconds;
    if (w.kind == WaitKind::EndOfFrame) {
      // Yielded in frame 5 before the end-of-frame pass, the wait is due in frame 5; yielded
      // inside that pass, it is due in frame 6.
      r.endOfFrame = inEndOfFrame_ ? clock_.frame + 1 : clock_.frame;
      endOfFrame_.push_back(RoutineId{index, r.generation});
    }
    break;
  }
  r.executing = false;
  if (finished) Finish(index);
}

// A wait whose predicate or object is missing counts as over, so the routine cannot hang on it.
// End-of-frame waits answer false because only RunEndOfFrame resumes them.
bool RoutineRunner::Ready(Record& r) {
  if (clock_.frame <= r.yieldFrame) return false;
  Wait& w = r.stack.back().Current();
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::EndOfFrame: return false;
    // With a deadline of 2.0 and a summed clock of 1.99999995, the tolerance makes the wait end in
    // this frame instead of the next.
    case WaitKind::ScaledSeconds: return clock_.scaledTime + kTimeEpsilon >= r.deadline;
    case WaitKind::RealSeconds: return clock_.realTime + kTimeEpsilon >= r.deadline;
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Operation: return !w.operation || w.operation->IsDone();
    case WaitKind::Custom: return !w.custom || !w.custom->KeepWaiting();
    case WaitKind::Nested: return true;
  }
  return true;
}

void RoutineRunner::RunPass() {
  // The count is fixed up front so routines started during the pass wait for the next one.
  // Indexing is needed because those starts may reallocate order_.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    Record& r = *slots_[index];
    if (!r.active) continue;
    if (r.owner && !r.owner->alive) {
      Finish(index);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(r);
    } catch (const std::exception& e) {
      if (log_) log_->Exception(std::string("Routine ended by an exception in its wait: ") + e.what());
      Finish(index);
      continue;
    } catch (...) {
      if (log_) log_->Exception("Routine ended by an exception in its wait");
      Finish(index);
      continue;
    }
    if (ready) Step(index);
  }
  if (deadInOrder_ > 0) Compact();
}

void RoutineRunner::RunEndOfFrame() {
  inEndOfFrame_ = true;
  // The queue is moved out first, since steps below may append new end-of-frame waits to
  // endOfFrame_ while this loop runs.
  std::vector<RoutineId> due = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (RoutineId id : due) {
    if (!IsRunning(id)) continue;
    Record& r = *slots_[id.index];
    if (r.owner && !r.owner->alive) {
      Finish(id.index);
      continue;
    }
    if (r.stack.back().Current().kind != WaitKind::EndOfFrame) continue;
    if (r.endOfFrame > clock_.frame) {
      endOfFrame_.push_back(id);
      continue;
    }
    Step(id.index);
  }
  inEndOfFrame_ = false;
}

// Closes the gaps without changing start order and releases the ended slots: with 4, 7, 9 listed
// and 7 ended, order_ becomes 4, 9 and 7 goes to free_. Runs after the pass loop, as moving
// entries during it would skip routines.
void RoutineRunner::Compact() {
  std::size_t out = 0;
  for (std::uint32_t index : order_) {
    if (slots_[index]->active) {
      order_[out++] = index;
    } else {
      free_.push_back(index);
    }
  }
  order_.resize(out);
  deadInOrder_ = 0;
}

}  // namespace engine
