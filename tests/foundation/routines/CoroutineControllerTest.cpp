// Keyed routine scheduler: timing on the simulated clock, refusal and override, stops, errors, reset, worker.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "foundation/routines/ActionExtensions.h"
#include "foundation/routines/CoroutineWorker.h"
#include "foundation/routines/EnumeratorExtensions.h"
#include "tests/foundation/routines/SchedulerFixture.h"

namespace airport::test {
namespace {

using engine::LogType;
using engine::Routine;
using engine::Wait;
using Lines = std::vector<std::string>;

constexpr double kDt = 0.1;  // 10 frames per second: 1 s is 10 frames

// Throws on its second step, so the error comes out of a resumed routine. The finished event then
// precedes the callback, which finds the key gone; at a natural end the callback comes first. The
// shared pointer is taken by value because the parameters live in the coroutine, which outlasts
// the call.
Routine Thrower(std::shared_ptr<Trace> t) {
  t->Note("t step");
  co_yield engine::NextFrame();
  throw std::runtime_error("boom");
}

// Hands a whole routine to the scheduler as its wait. The last note is reached only if the inner
// routine ends normally and the key has not been stopped in the meantime.
Routine Outer(std::shared_ptr<Trace> t, Routine inner) {
  t->Note("outer step");
  co_yield std::move(inner);
  t->Note("outer after");
}

// One timing scenario: actions run between frames, when the given number of frames has run.
struct Ctx {
  // Holds the world by reference and the rest by shared pointer, so copies of Ctx captured in
  // callbacks write to the same trace and see the same flag.
  engine::test::SimWorld& sim;
  std::shared_ptr<Trace> trace;
  std::shared_ptr<bool> flag = std::make_shared<bool>(false);

  void Note(const std::string& s) const { trace->Note(s); }
  // In the expected traces such a body notes one step before each wait and then its end: Frames(2)
  // gives step 0, step 1 and end in three successive frames.
  Routine Steps(std::string name, std::vector<Wait> waits) const {
    return Body(trace, std::move(name), std::move(waits));
  }
  std::function<void()> Noting(std::string s) const {
    return [t = trace, s] { t->Note(s); };
  }
  // Builds a callback that looks up the state of the key when it is called, not when it is made.
  // The trace thus shows whether the key was still registered at that moment. The label tells two
  // routines apart that use the same key, as in the override case.
  CoroutineController::FinishedCallback Callback(std::string key, std::string label = {}) const {
    if (label.empty()) label = key;
    return [t = trace, key, label](bool stopped) {
      t->Note("callback " + label + (stopped ? " stopped" : " ended") +
              (CoroutineController::Coroutines().contains(key) ? " registered" : " unregistered") +
              (CoroutineController::IsCoroutineRunning(key) ? " running" : " idle"));
    };
  }
  void Start(Routine r, const char* key, bool override = false, std::string label = {}) const {
    // The callback belongs to the routine that is passed in. When the start is refused it is not
    // called, and the note is the only trace of the attempt.
    if (!CoroutineController::StartCoroutine(std::move(r), key, override, Callback(key, std::move(label))))
      Note("refused");
  }
};

struct TimingCase {
  const char* name;
  int frames;
  // Keyed by the number of frames that have run: 0 is before the first frame, and an action at 3
  // comes after the steps of frame 3.
  std::map<int, std::function<void(Ctx&)>> actions;
  Lines expected;
};

// Gives each case a world and a trace of its own and returns the complete trace. The world has to
// exist before the listeners are added, since they are registered with the current world as their
// owner.
Lines RunCase(const TimingCase& c) {
  engine::test::SimWorld sim;
  auto trace = std::make_shared<Trace>();
  trace->world = &sim.world();
  CoroutineController::CoroutineStarted().Add(engine::World::CurrentOwner(),
                                              [trace](QorCoroutine& co) { trace->Note("started " + co.Key()); });
  CoroutineController::CoroutineFinished().Add(engine::World::CurrentOwner(), [trace](QorCoroutine& co, bool stopped) {
    trace->Note("finished " + co.Key() + (stopped ? " stopped" : " ended"));
  });
  Ctx ctx{sim, trace};
  // Runs one round more than there are frames, so an action at the last number still runs, with no
  // step after it. In the override case the action at 3 follows the steps of frame 3, hence "F3 A
  // step 2" before "F3 finished k stopped".
  for (int f = 0; f <= c.frames; ++f) {
    if (auto it = c.actions.find(f); it != c.actions.end()) it->second(ctx);
    if (f < c.frames) sim.Step(kDt);
  }
  return trace->lines;
}

class SchedulerTimingTest : public SchedulerTest {};

TEST_F(SchedulerTimingTest, TableOfCases) {
  // Frame numbers follow from 10 frames per second and the rule that a keyed routine takes its
  // first step in the frame after its start. The 6 s wait begins in F1 and lasts 60 frames, so it
  // is over in F61. The stop at F10 is reported at once, but the callback has to wait for that
  // moment.
  const std::vector<TimingCase> cases = {
      {"a keyed start is running at once; its first step runs next frame",
       4,
       {{0,
         [](Ctx& c) {
           // The started event is raised inside the call, so its line comes before the note that
           // follows.
           c.Start(c.Steps("a", Frames(2)), "k");
           c.Note(CoroutineController::IsCoroutineRunning("k") ? "k running" : "k idle");
         }}},
       {"F0 started k", "F0 k running", "F1 a step 0", "F2 a step 1", "F3 a end", "F3 callback k ended registered idle",
        "F3 finished k ended"}},

      {"stopped in the frame of its start: no step, callback (true) next frame",
       3,
       {{0,
         [](Ctx& c) {
           // The start and the stop fall between the same two frames. The body never gets to its
           // first note, yet the callback still comes, one frame later.
           c.Start(c.Steps("a", Frames(2)), "k");
           CoroutineController::StopCoroutine("k");
         }}},
       {"F0 started k", "F0 finished k stopped", "F1 callback k stopped unregistered idle"}},

      {"stopped during a 6 s wait: callback when the wait is over, the code after it never runs",
       70,
       {{0, [](Ctx& c) { c.Start(c.Steps("a", {engine::WaitForSecondsRealtime(6)}), "k"); }},
        {10, [](Ctx&) { CoroutineController::StopCoroutine("k"); }}},
       {"F0 started k", "F1 a step 0", "F10 finished k stopped", "F61 callback k stopped unregistered idle"}},

      {"a second start of a running key without override is refused; the first runs on",
       4,
       {{0,
         [](Ctx& c) {
           c.Start(c.Steps("a", Frames(1)), "k");
           // The refused start raises no started event, and neither a step nor the callback of b
           // shows up in the trace.
           c.Start(c.Steps("b", Frames(1)), "k", false, "b");
         }}},
       {"F0 started k", "F0 refused", "F1 a step 0", "F2 a end", "F2 callback k ended registered idle",
        "F2 finished k ended"}},

      {"override: the old one is reported stopped at once, its callback follows at its next step",
       6,
       {{0, [](Ctx& c) { c.Start(c.Steps("A", Frames(10)), "k", false, "A"); }},
        {3, [](Ctx& c) { c.Start(c.Steps("B", Frames(1)), "k", true, "B"); }}},
       {"F0 started k", "F1 A step 0", "F2 A step 1", "F3 A step 2", "F3 finished k stopped", "F3 started k",
        "F4 callback A stopped registered running", "F4 B step 0", "F5 B end", "F5 callback B ended registered idle",
        "F5 finished k ended"}},

      {"from the callback of a natural end, a start of the same key is refused",
       4,
       {{0,
         [](Ctx& c) {
           // At a natural end the callback runs while the key is still registered, though no
           // longer running. A plain start is therefore refused here, and the finished event of
           // the old routine follows afterwards.
           CoroutineController::StartCoroutine(c.Steps("a", Frames(1)), "k", false, [c](bool) {
             if (!CoroutineController::StartCoroutine(c.Steps("again", {}), "k")) c.Note("restart refused");
           });
         }}},
       {"F0 started k", "F1 a step 0", "F2 a end", "F2 restart refused", "F2 finished k ended"}},

      {"from the callback of a natural end, an override stops the ending one and starts anew",
       5,
       {{0,
         [](Ctx& c) {
           // The override replaces the entry that is just ending, so the old routine is reported
           // as stopped although its body ran to its end. It gets no second finished event. The
           // new routine has no waits, so its first step in F3 is also its end.
           CoroutineController::StartCoroutine(c.Steps("a", Frames(1)), "k", false, [c](bool) {
             CoroutineController::StartCoroutine(c.Steps("again", {}), "k", true);
           });
         }}},
       {"F0 started k", "F1 a step 0", "F2 a end", "F2 finished k stopped", "F2 started k", "F3 again end",
        "F3 finished k ended"}},

      {"keyed DoAfterGivenTime(2) runs 2 s plus one frame after the call, keyless after 2 s",
       25,
       {{0,
         [](Ctx& c) {
           // The keyed delay starts counting at its first step in F1, so 20 frames later is F21.
           // The keyless one counts from the call and is due in F20. It also raises no started or
           // finished event.
           CoroutineController::DoAfterGivenTime(2, c.Noting("keyed"), "k");
           CoroutineController::DoAfterGivenTime(2, c.Noting("keyless"));
         }}},
       {"F0 started k", "F20 keyless", "F21 keyed", "F21 finished k ended"}},

      {"real-time delays run on at time scale 0; scaled ones wait for the game to resume",
       55,
       {{0,
         [](Ctx& c) {
           // Stops game time before the delays are set up, so only the ones in real time can
           // become due in the first 30 frames.
           c.sim.SetTimeScale(0);
           CoroutineController::DoAfterGivenTime(2, c.Noting("real keyed"), "kr");
           CoroutineController::DoAfterGivenTime(2, c.Noting("real keyless"));
           // Here the first step costs no extra frame. It falls in F1 while game time stands
           // still, so the keyed and the keyless delay both count 2 s from the resume at F30 and
           // are due in F50.
           CoroutineController::DoAfterGivenTime(2, c.Noting("scaled keyed"), "ks", false, false);
           CoroutineController::DoAfterGivenTime(2, c.Noting("scaled keyless"), {}, false, false);
         }},
        {30, [](Ctx& c) { c.sim.SetTimeScale(1); }}},
       {"F0 started kr", "F0 started ks", "F20 real keyless", "F21 real keyed", "F21 finished kr ended",
        "F50 scaled keyed", "F50 finished ks ended", "F50 scaled keyless"}},

      {"two keyless starts of one kind: the second is refused while the first is registered",
       4,
       {{0,
         [](Ctx& c) {
           // Without a key the kind of the routine serves as its key, so two different routines of
           // one kind compete for the same entry.
           CoroutineController::StartCoroutine(c.Steps("first", Frames(1)).WithKind("Test.Kind"));
           if (!CoroutineController::StartCoroutine(c.Steps("second", Frames(1)).WithKind("Test.Kind")))
             c.Note("refused");
         }}},
       {"F0 started Test.Kind", "F0 refused", "F1 first step 0", "F2 first end", "F2 finished Test.Kind ended"}},

      {"DoAfterCondition fires in the frame after the condition holds, keyed or not",
       8,
       {{0,
         [](Ctx& c) {
           // The conditions hold the shared flag by value, so they stay valid after this action
           // has returned. The flag is set after frame 5 has run, and the first test that can see
           // it is in F6. The keyed one is long under way by then and needs no additional frame.
           auto flag = c.flag;
           CoroutineController::DoAfterCondition([flag] { return *flag; }, c.Noting("keyless"));
           CoroutineController::DoAfterCondition([flag] { return *flag; }, c.Noting("keyed"), "kc");
         }},
        {5, [](Ctx& c) { *c.flag = true; }}},
       {"F0 started kc", "F6 keyless", "F6 keyed", "F6 finished kc ended"}},

      {"DoAfterFixedUpdate waits one physics step length as read at the call",
       8,
       {{0,
         [](Ctx& c) {
           // A step length of 0.5 s is five frames: F5 without a key and F6 with one. The change
           // to 0.02 after frame 1 must not shorten either wait.
           c.sim->SetFixedDeltaTime(0.5f);
           CoroutineController::DoAfterFixedUpdate(c.Noting("keyless"));
           CoroutineController::DoAfterFixedUpdate(c.Noting("keyed"), "kf");
         }},
        {1, [](Ctx& c) { c.sim->SetFixedDeltaTime(0.02f); }}},
       {"F0 started kf", "F5 keyless", "F6 keyed", "F6 finished kf ended"}},

      {"a stop inside a nested routine is noticed when the nested routine ends",
       6,
       {{0, [](Ctx& c) { c.Start(Outer(c.trace, c.Steps("inner", Frames(3))), "k"); }},
        {2, [](Ctx&) { CoroutineController::StopCoroutine("k"); }}},
       {"F0 started k", "F1 outer step", "F1 inner step 0", "F2 inner step 1", "F2 finished k stopped",
        "F3 inner step 2", "F4 inner end", "F4 callback k stopped unregistered idle"}},

      {"a nested routine's waits pass through; the outer resumes in the frame the nested one ends",
       6,
       {{0, [](Ctx& c) { c.Start(Outer(c.trace, c.Steps("inner", {engine::WaitForSeconds(0.2)})), "k"); }}},
       {"F0 started k", "F1 outer step", "F1 inner step 0", "F3 inner end", "F3 outer after",
        "F3 callback k ended registered idle", "F3 finished k ended"}},

      {"a step that throws ends the routine as stopped",
       4,
       {{0, [](Ctx& c) { c.Start(Thrower(c.trace), "k"); }}},
       {"F0 started k", "F1 t step", "F2 finished k stopped", "F2 callback k stopped unregistered idle"}},

      {"a nested routine that throws ends the outer one as stopped",
       4,
       {{0, [](Ctx& c) { c.Start(Outer(c.trace, Thrower(c.trace)), "k"); }}},
       {"F0 started k", "F1 outer step", "F1 t step", "F2 finished k stopped",
        "F2 callback k stopped unregistered idle"}},

      {"a condition that throws ends a keyed DoAfterCondition as stopped; the action never runs",
       5,
       {{0,
         [](Ctx& c) {
           auto flag = c.flag;
           CoroutineController::DoAfterCondition(
               [flag]() -> bool {
                 // The flag is set after frame 2, so the throw comes from the test in F3. The key
                 // is finished as stopped, and no "action" line may appear.
                 if (*flag) throw std::runtime_error("bad test");
                 return false;
               },
               c.Noting("action"), "kc");
         }},
        {2, [](Ctx& c) { *c.flag = true; }}},
       {"F0 started kc", "F3 finished kc stopped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the complete trace in order, so an extra line or a changed order within one frame
    // fails the case too.
    EXPECT_EQ(RunCase(c), c.expected);
  }
}

TEST_F(SchedulerTest, ConditionIsTestedOncePerFrame) {
  int tests = 0;
  // The condition holds on the fourth test alone, and each test adds to the count. A count of 4
  // after ten frames means that testing ends once the condition has held. The action is empty
  // because only the tests are counted.
  CoroutineController::DoAfterCondition([&tests] { return ++tests == 4; }, {});
  sim.RunFrames(10, kDt);
  EXPECT_EQ(tests, 4);
}

TEST_F(SchedulerTest, RefusedStartWarnsAndDropsTheRoutine) {
  bool secondCalled = false;
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(5)), "k"));
  EXPECT_FALSE(
      CoroutineController::StartCoroutine(Body(trace, "b", Frames(1)), "k", false, [&](bool) { secondCalled = true; }));
  // Ten frames are enough for a to finish and for b to show itself, had it been kept for later
  // instead of dropped.
  sim.RunFrames(10, kDt);
  EXPECT_FALSE(secondCalled);
  EXPECT_EQ(Warnings(), Lines{"[CoroutineController] : Coroutine ALREADY exists! Key: k\nHint: You can override it or "
                              "if you want multiple instances then give this coroutine a key!"});
  for (const auto& line : trace->lines) EXPECT_EQ(line.find(" b "), std::string::npos) << line;
}

TEST_F(SchedulerTest, KeyedConditionAndFixedUpdateOnARegisteredKeyAreRefused) {
  int ran = 0;
  // Fifty waits keep the key registered through all ten frames, so neither action gets a chance
  // after the first routine ends.
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(50)), "k"));
  CoroutineController::DoAfterCondition([] { return true; }, [&] { ++ran; }, "k");
  CoroutineController::DoAfterFixedUpdate([&] { ++ran; }, "k");
  sim.RunFrames(10, kDt);
  EXPECT_EQ(ran, 0);
  // One warning for each refused call. The first routine is not disturbed by them.
  EXPECT_EQ(Warnings().size(), 2u);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
}

TEST_F(SchedulerTest, StopOfAnUnknownKeyWarnsAndChangesNothing) {
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(5)), "k"));
  CoroutineController::StopCoroutine("other");
  EXPECT_EQ(Warnings(), Lines{"[CoroutineController] : Coroutine does NOT exist! Key: other"});
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
}

TEST_F(SchedulerTest, OnlyWarningsAreEverWrittenAndOnlyWithTheSwitchOn) {
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(5)), "k"));
  // An override and a stop of a known key are ordinary events, so neither may produce a warning.
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "b", Frames(5)), "k", true));
  CoroutineController::StopCoroutine("k");
  EXPECT_TRUE(sim.Logs(LogType::Info).empty());  // the override line is Info, the others Debug
  EXPECT_TRUE(Warnings().empty());

  QorLog::IsDebugModeOn = false;
  // The key is already gone, so with the switch on this call would warn. The unfiltered Logs()
  // then shows that nothing of whatever type was written.
  CoroutineController::StopCoroutine("k");
  EXPECT_TRUE(sim.Logs().empty());
}

TEST_F(SchedulerTest, AThrowingStepIsLoggedAndFreesItsKey) {
  ASSERT_TRUE(CoroutineController::StartCoroutine(Thrower(trace), "k"));
  sim.RunFrames(3, kDt);
  // The entry carries both the key and the text of the exception, so a failing routine can be
  // found from the log.
  EXPECT_TRUE(sim.Logged(LogType::Exception, "Key: k: boom"));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  // A key left behind by the failed routine would make this start, which has no override, be
  // refused.
  EXPECT_TRUE(CoroutineController::StartCoroutine(Body(trace, "again", {}), "k"));
}

// At a natural end the callback runs before the key is removed and before the finished event. An
// exception that escaped from it would skip both and block the key, so it is logged and the ending
// goes on.
TEST_F(SchedulerTest, AThrowingCallbackStillUnregistersTheKey) {
  bool finished = false;
  CoroutineController::CoroutineFinished().Add(engine::World::CurrentOwner(),
                                               [&](QorCoroutine&, bool) { finished = true; });
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", {}), "k", false,
                                                  [](bool) { throw std::runtime_error("cb"); }));
  sim.RunFrames(2, kDt);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(CoroutineController::Coroutines().empty());
  EXPECT_TRUE(sim.Logged(LogType::Exception, "cb"));
}

TEST_F(SchedulerTest, ResetLeavesRunningRoutinesUntracked) {
  int events = 0;
  // Both flags start opposite to the expected result, so the checks below cannot pass without the
  // callback having run.
  bool callback = false;
  bool stopped = true;
  CoroutineController::CoroutineFinished().Add(engine::World::CurrentOwner(), [&](QorCoroutine&, bool) { ++events; });
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(3)), "k", false, [&](bool s) {
    callback = true;
    stopped = s;
  }));
  CoroutineWorker* worker = CoroutineWorker::Instance();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->ActiveCoroutines, Lines{"k"});

  // Reset drops the bookkeeping and not the routines. The body runs on to its end in F4 and calls
  // its callback with false, but no finished event reaches the listener.
  CoroutineController::Reset();
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  CoroutineController::StopCoroutine("k");  // unknown now
  sim.RunFrames(5, kDt);

  EXPECT_TRUE(callback);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(worker->ActiveCoroutines, Lines{"k"});  // no longer maintained
  EXPECT_EQ(trace->lines.back(), "F4 a end");
  EXPECT_EQ(Warnings(), (Lines{"[CoroutineController] : Coroutine does NOT exist! Key: k",
                               "[CoroutineController] : Coroutine does NOT exist! Key: k"}));
}

TEST_F(SchedulerTest, GeneratedKeysAreTheRoutinesKind) {
  // This routine is never started. It only carries the kind, which is all that the lookups below
  // use.
  Routine probe = Body(trace, "probe", {}).WithKind("Test.Kind");
  EXPECT_EQ(CoroutineController::GeneratedKey(probe), "Test.Kind");
  EXPECT_EQ(CoroutineController::GeneratedKey(Body(trace, "plain", {})), "");

  ASSERT_TRUE(EnumeratorExtensions::StartCoroutine(Body(trace, "a", Frames(5)).WithKind("Test.Kind")));
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("Test.Kind"));
  // Asks by kind and not by identity: the running routine is a different object from the probe.
  // The stop that follows works the same way and ends that other routine.
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(probe));
  EnumeratorExtensions::StopCoroutine(probe);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(probe));

  CoroutineController::StopCoroutine(Routine());  // an absent routine does nothing
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(SchedulerTest, ActionExtensionDelaysInRealTimeWithoutOverride) {
  int ran = 0;
  sim.SetTimeScale(0);
  ActionExtensions::DoAfterGivenTime([&] { ran += 1; }, 1, "k");
  // Adds 10 and not 1, so the total tells what ran: 1 is the first alone, 10 would be an override
  // and 11 both.
  ActionExtensions::DoAfterGivenTime([&] { ran += 10; }, 1, "k");  // refused
  // A keyed delay of 1 s is due in F11, so twelve frames cover it. Game time stands still
  // meanwhile, which shows that the delay uses real time.
  sim.RunFrames(12, kDt);
  EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, WorkerIsOnePersistentObjectThatListsRegisteredKeys) {
  // Each scene is built as a single root object, which is enough for the load below to be a real
  // change of scene.
  sim->SetSceneProvider([](engine::World& w, std::string_view name) {
    w.CreateGameObject(std::string(name) + " root");
    return true;
  });
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", Frames(30)), "long"));
  ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "b", Frames(1)), "short"));
  CoroutineWorker* worker = CoroutineWorker::Instance();
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->GetGameObject().Name(), "_CoroutineWorker");
  EXPECT_EQ(CoroutineWorker::Instance(), worker);
  // The keys are listed in the order of their starts.
  EXPECT_EQ(worker->ActiveCoroutines, (Lines{"long", "short"}));

  ASSERT_TRUE(sim->LoadScene("Other"));
  // Five frames let "short" finish in F2 while "long" has most of its 30 waits ahead. The list
  // must drop the first key and keep the second across the scene change.
  sim.RunFrames(5, kDt);
  EXPECT_EQ(CoroutineWorker::Instance(), worker);
  EXPECT_EQ(worker->ActiveCoroutines, Lines{"long"});
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("long"));
  EXPECT_EQ(sim->FindObjectsOfType<CoroutineWorker>(true).size(), 1u);
}

TEST_F(SchedulerTest, KeysOfAWorldThatIsGoneDoNotBlockTheNextOne) {
  CoroutineWorker* first = nullptr;
  {
    // While it lives, this inner world is the current one in place of the world of the fixture. At
    // the end of the block the fixture's world is current again.
    engine::test::SimWorld old;
    // A wait of 100 s guarantees that the key is still registered when its world goes, after three
    // frames.
    ASSERT_TRUE(CoroutineController::StartCoroutine(Body(trace, "a", {engine::WaitForSecondsRealtime(100)}), "k"));
    first = CoroutineWorker::Instance();
    old.RunFrames(3, kDt);
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
  }
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  EXPECT_TRUE(CoroutineController::Coroutines().empty());
  CoroutineWorker* current = CoroutineWorker::Instance();
  ASSERT_NE(current, nullptr);
  // Checks the world of the worker and not its address, since a new object may happen to be placed
  // where the old one was.
  EXPECT_EQ(&current->GetWorld(), &sim.world());
  (void)first;
  EXPECT_TRUE(CoroutineController::StartCoroutine(Body(trace, "b", {}), "k"));
}

// A plain TEST, because the fixture would bring a world along.
TEST(SchedulerWithoutWorld, StartsAreRefusedWithoutAWorld) {
  // Precondition of the test: if a world were still current, the refusals below would prove
  // nothing.
  ASSERT_EQ(engine::World::Current(), nullptr);
  EXPECT_FALSE(CoroutineController::StartCoroutine(engine::Routine(), "k"));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  CoroutineController::DoAfterGivenTime(1, [] {});  // dropped, no crash
}

}  // namespace
}  // namespace airport::test
