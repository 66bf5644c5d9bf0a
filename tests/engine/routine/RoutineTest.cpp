// Routine timing on the simulated clock: waits, nesting, owners, errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

using Log_ = std::vector<std::string>;

// Runs routines on a simulated clock and checks in which frame they resume. Small coroutines write
// marks to a shared log or bump a shared counter, and the tests step the world by fixed frames and
// compare the result with the expected order or count. Start runs a routine up to its first wait
// before returning, so a count already stands at 1 before the first frame. The log and counters
// are shared pointers passed by value: the coroutine frame holds its own copy, which stays valid
// across suspensions.
Routine WaitThenMark(Wait w, std::shared_ptr<Log_> log, std::string mark) {
  co_yield std::move(w);
  log->push_back(mark);
}

// Pairs a world with its own log, so that a test can build a second, fresh clock instead of
// reusing the fixture's.
struct Frames {
  SimWorld sim;
  std::shared_ptr<Log_> log = std::make_shared<Log_>();
  // Frame count at which `mark` was first written, or -1.
  long FrameOf(const std::string& mark, int maxFrames, double dt = 0.1) {
    // Steps before looking, so a mark written inside Start would also be reported as frame 1.
    // Tests that care check that the log is empty first.
    for (int i = 1; i <= maxFrames; ++i) {
      sim.Step(dt);
      for (const auto& m : *log)
        if (m == mark) return i;
    }
    return -1;
  }
};

// Inheriting Frames lets the tests use sim, log and FrameOf unqualified. GoogleTest builds a new
// fixture per test, so time and running routines do not carry over.
struct RoutineTest : ::testing::Test, Frames {};

TEST_F(RoutineTest, WaitsEndInTheExpectedFrame) {
  struct Case {
    const char* name;
    float timeScale;
    // A factory rather than a Wait, because the wait is moved into the routine that consumes it.
    std::function<Wait()> wait;
    long frame;  // frames of 0.1 s after the start (frame 1 is the first Step)
  };
  // Frames are 0.1 s of unscaled time. At scale 0.5 a frame adds 0.05 s of scaled time, so a 1 s
  // wait takes 1.0 / 0.05 = 20 frames, while the realtime wait takes 10 even at scale 0.
  const std::vector<Case> cases = {
      {"next frame", 1, [] { return NextFrame(); }, 1},
      {"zero seconds still waits a frame", 1, [] { return WaitForSeconds(0); }, 1},
      {"negative seconds still waits a frame", 1, [] { return WaitForSecondsRealtime(-1); }, 1},
      {"1 s scaled at scale 1", 1, [] { return WaitForSeconds(1.0); }, 10},
      {"1 s scaled at scale 0.5", 0.5f, [] { return WaitForSeconds(1.0); }, 20},
      {"1 s scaled at scale 0 never ends", 0, [] { return WaitForSeconds(1.0); }, -1},
      {"1 s real at scale 0 ends on time", 0, [] { return WaitForSecondsRealtime(1.0); }, 10},
      {"until an always-true predicate: next frame", 1, [] { return WaitUntil([] { return true; }); }, 1},
      {"while an always-false predicate: next frame", 1, [] { return WaitWhile([] { return false; }); }, 1},
      {"end of frame: same frame's end", 1, [] { return EndOfFrame(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps the time scale and any unfinished routine, such as the scale 0
    // one, out of the next case.
    Frames t;
    t.sim.SetTimeScale(c.timeScale);
    t.sim->Routines().Start(WaitThenMark(c.wait(), t.log, "done"));
    EXPECT_TRUE(t.log->empty());
    // The limit of 40 is twice the longest finite case (20 frames), so -1 means the wait really
    // did not end rather than that the search stopped early.
    EXPECT_EQ(t.FrameOf("done", 40), c.frame);
  }
}

// The operation reports done before the wait begins, yet the routine must still suspend: the log
// is empty after Start and the mark comes in frame 1.
TEST_F(RoutineTest, AlreadyDoneOperationStillCostsAFrame) {
  struct Done final : Awaitable {
    bool IsDone() const override { return true; }
  };
  sim->Routines().Start(WaitThenMark(WaitFor(std::make_shared<Done>()), log, "done"));
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(FrameOf("done", 5), 1);
}

Routine Child(std::shared_ptr<Log_> log) {
  log->push_back("child step 1");
  co_yield WaitForSeconds(0.3);
  log->push_back("child step 2");
}

Routine Parent(std::shared_ptr<Log_> log) {
  log->push_back("parent start");
  // Yielding a Routine makes the parent wait for the child's end. The child's first step runs at
  // once, inside the same Start call.
  co_yield Child(log);
  log->push_back("parent resumed");
  co_yield NextFrame();
  log->push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndTheParentResumesInTheSamePass) {
  sim->Routines().Start(Parent(log));
  EXPECT_EQ(*log, (Log_{"parent start", "child step 1"}));
  sim.RunFrames(2, 0.1);
  EXPECT_EQ(log->size(), 2u);
  // The third step brings the total to 0.3 s. The child finishes and the parent resumes in that
  // same pass, without an extra frame between them; the parent's own NextFrame then ends in the
  // fourth step.
  sim.Step(0.1);
  EXPECT_EQ(*log, (Log_{"parent start", "child step 1", "child step 2", "parent resumed"}));
  sim.Step(0.1);
  EXPECT_EQ(log->back(), "parent end");
  EXPECT_EQ(sim->Routines().RunningCount(), 0u);
}

// Counts before it yields, so after Start and k passes the value is 1 + k. It has no end of its
// own and must be stopped from outside.
Routine Counter(std::shared_ptr<int> n) {
  for (;;) {
    ++*n;
    co_yield NextFrame();
  }
}

// Disabling the component leaves the count rising from 1 to 3 over two frames. Deactivating the
// object ends the routine, and activating it again does not bring it back.
TEST_F(RoutineTest, ComponentRoutinesStopOnDeactivationNotOnDisable) {
  auto& go = sim->CreateGameObject("host");
  auto& host = go.AddComponent<Tracer>();
  auto n = std::make_shared<int>(0);
  host.StartCoroutine(Counter(n));
  EXPECT_EQ(*n, 1) << "the first step runs inside StartCoroutine";
  host.SetEnabled(false);
  sim.RunFrames(2);
  EXPECT_EQ(*n, 3) << "a disabled component keeps its routines";
  go.SetActive(false);
  sim.RunFrames(2);
  EXPECT_EQ(*n, 3);
  go.SetActive(true);
  sim.RunFrames(2);
  EXPECT_EQ(*n, 3) << "deactivation ended them for good";
  EXPECT_TRUE(host.StartCoroutine(Counter(n)).IsNone() == false);
  go.SetActive(false);
  // Starting on an inactive object is refused with a none id and a logged error, so callers can
  // tell from the id that nothing is running.
  EXPECT_TRUE(host.StartCoroutine(Counter(n)).IsNone());
  EXPECT_TRUE(sim.Logged(LogType::Error, "is inactive"));
}

TEST_F(RoutineTest, StopAllCoroutinesAndStopById) {
  auto& host = sim->CreateGameObject("host").AddComponent<Tracer>();
  auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
  const RoutineId ia = host.StartCoroutine(Counter(a));
  host.StartCoroutine(Counter(b));
  // Stopping by id must leave the sibling alone: a stays at 1 from its first step, while b reaches
  // 1 + 2 = 3.
  host.StopCoroutine(ia);
  sim.RunFrames(2);
  EXPECT_EQ(*a, 1);
  EXPECT_EQ(*b, 3);
  host.StopAllCoroutines();
  sim.RunFrames(2);
  EXPECT_EQ(*b, 3);
}

TEST_F(RoutineTest, ManyFinishedRoutinesLeaveTheRunningOnesStoppable) {
  // Routines that end one after another, before, between and after two that keep running.
  auto& host = sim->CreateGameObject("host").AddComponent<Tracer>();
  auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
  std::vector<RoutineId> finished;
  // The ids are kept so that they can be stopped later, long after their routines have ended.
  for (int k = 0; k < 20; ++k) finished.push_back(host.StartCoroutine(WaitThenMark(NextFrame(), log, "short")));
  const RoutineId ia = host.StartCoroutine(Counter(a));
  sim.RunFrames(1);
  for (int k = 0; k < 20; ++k) host.StartCoroutine(WaitThenMark(NextFrame(), log, "short"));
  host.StartCoroutine(Counter(b));
  sim.RunFrames(1);
  for (int k = 0; k < 20; ++k) host.StartCoroutine(WaitThenMark(NextFrame(), log, "short"));
  sim.RunFrames(1);
  // Three groups of 20 have each ended in the frame after their start, giving 60 marks, while the
  // two counters are still running.
  EXPECT_EQ(log->size(), 60u);
  // Stopping ids of finished routines must not hit a live one. If a stale id matched a running
  // counter, b would miss its two further steps below.
  for (const RoutineId id : finished) host.StopCoroutine(id);
  host.StopCoroutine(ia);
  const int aAtStop = *a, bAtStop = *b;
  sim.RunFrames(2);
  EXPECT_EQ(*a, aAtStop);
  EXPECT_EQ(*b, bAtStop + 2);
  host.StopAllCoroutines();
  sim.RunFrames(2);
  EXPECT_EQ(*b, bAtStop + 2);
}

Routine Starter(RoutineRunner* runner, std::shared_ptr<Log_> log) {
  co_yield NextFrame();
  log->push_back("starter");
  // Runs in the middle of the runner's pass. The new routine's NextFrame must not be satisfied by
  // that same pass, so its mark comes one step later.
  runner->Start(WaitThenMark(NextFrame(), log, "started later"));
}

TEST_F(RoutineTest, ARoutineStartedDuringThePassWaitsForTheNextOne) {
  sim->Routines().Start(Starter(&sim->Routines(), log));
  sim.Step();
  EXPECT_EQ(*log, (Log_{"starter"}));
  sim.Step();
  EXPECT_EQ(*log, (Log_{"starter", "started later"}));
}

Routine Throws(std::shared_ptr<Log_> log) {
  log->push_back("before");
  co_yield NextFrame();
  throw std::runtime_error("bad step");
}

// The throw comes in the first frame, after the initial step. The counter started after it still
// gets its 1 + 3 = 4 steps, the exception is logged, and one routine remains.
TEST_F(RoutineTest, AThrowingStepEndsOnlyThatRoutine) {
  auto n = std::make_shared<int>(0);
  sim->Routines().Start(Throws(log));
  sim->Routines().Start(Counter(n));
  sim.RunFrames(3);
  EXPECT_EQ(*n, 4);
  EXPECT_TRUE(sim.Logged(LogType::Exception, "bad step"));
  EXPECT_EQ(sim->Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, DeadOwnerEndsTheRoutineBeforeItsNextStep) {
  auto& go = sim->CreateGameObject("owner");
  auto& owner = go.AddComponent<Tracer>();
  auto n = std::make_shared<int>(0);
  // Passing the owner's life ties the routine to that component, although it is started on the
  // runner directly.
  sim->Routines().Start(Counter(n), owner.Life());
  sim->Destroy(go);
  sim.RunFrames(3);
  EXPECT_EQ(*n, 2) << "one step in the frame of the destroy (routines run before the destroy point)";
  EXPECT_EQ(sim->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ResumeOrderIsStartOrder) {
  // The three waits are equal and run out in the same frame, so the log order shows the order
  // within one pass.
  for (const char* name : {"a", "b", "c"}) sim->Routines().Start(WaitThenMark(WaitForSeconds(0.5), log, name));
  sim.RunFor(1.0, 10);
  EXPECT_EQ(*log, (Log_{"a", "b", "c"}));
}

TEST_F(RoutineTest, AnHourOfWaitingRoutines) {
  auto n = std::make_shared<int>(0);
  struct R {
    static Routine Tick(std::shared_ptr<int> count) {
      for (;;) {
        co_yield WaitForSeconds(1.0);
        ++*count;
      }
    }
  };
  for (int i = 0; i < 100; ++i) sim->Routines().Start(R::Tick(n));
  sim.RunFor(3600.0, 60.0);
  // The exact total leaves no room for drift. If a wait ended one frame late, a tick would take 61
  // frames and a routine would manage 3540 ticks in the 216000 frames instead of 3600.
  EXPECT_EQ(*n, 100 * 3600);
}

}  // namespace
}  // namespace engine::test
