// The connectivity watch on scripted reachability and pings, on the simulated clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/net/Ping.h"
#include "engine/net/Reachability.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/routines/CoroutineController.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::NetworkReachability;
using Watch = InternetConnectionController;

// Runs the static connectivity watch inside a simulated world, where scripted reachability and
// pings stand for the network and the test moves the clock. Initialize checks at once and starts a
// poll routine; each change between offline and online goes out through StatusChanged and is
// recorded in changes. The recorder therefore has to subscribe, and the first network state has to
// be scripted, before Initialize is called. Pings run as routines of their own and report through
// a callback into results. Routines are looked up by text key, such as the poll key here.
constexpr const char* kPollKey = "InternetConnectionController.CheckInternetConnection";

struct WatchTest : ::testing::Test {
  // Declared first because the two systems below are added to it while the fixture is being
  // constructed.
  engine::test::SimWorld sim;
  engine::Reachability& reach = sim->AddSystem<engine::Reachability>();
  engine::PingService& pings = sim->AddSystem<engine::PingService>();
  std::vector<bool> changes;
  // Declared after changes and sim, so it is destroyed before the vector its handler writes to and
  // before the world.
  engine::ScopedConnection recorder;

  void SetUp() override {
    // Tests begin offline; those that need a network at the start override this before they call
    // Initialize.
    reach.Script(NetworkReachability::NotReachable);
    recorder = Watch::StatusChanged().Add(engine::World::CurrentOwner(), [this](bool on) { changes.push_back(on); });
  }
  // Changes the scripted state only. The watch notices at its next poll, or at Initialize if that
  // is still to come.
  void Set(NetworkReachability r) { reach.Script(r); }
};

TEST_F(WatchTest, OfflineStartThenPollsEverySecondOfRealTimeEvenAtTimeScaleZero) {
  Watch::Initialize();
  EXPECT_FALSE(Watch::HasConnection());
  EXPECT_TRUE(changes.empty()) << "not reachable at start is no change";
  // Scaled time now stands still, so the polls can only go on if they wait in unscaled time.
  sim.SetTimeScale(0);
  sim.Step();  // the poll routine's first step polls once more
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  // 0.9 s stays short of the one-second wait, and the further 0.2 s brings the total to 1.1 s and
  // past it.
  sim.RunFor(0.9);
  EXPECT_FALSE(Watch::HasConnection()) << "the next poll is a second after the first step";
  sim.RunFor(0.2);
  EXPECT_TRUE(Watch::HasConnection());
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  Set(NetworkReachability::NotReachable);
  sim.RunFor(1.1);
  EXPECT_FALSE(Watch::HasConnection());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WatchTest, InitializeWithANetworkRaisesTrueToTheSubscribersOfThatMoment) {
  Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  Watch::Initialize();
  EXPECT_TRUE(Watch::HasConnection());
  // The raise happens inside Initialize, without a frame being stepped, and is seen because SetUp
  // subscribed earlier.
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WatchTest, InitializeTwiceStartsOnePollRoutine) {
  Watch::Initialize();
  Watch::Initialize();
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(kPollKey));
  // The second call finds the keyed routine running and adds no other.
  EXPECT_EQ(CoroutineController::Coroutines().size(), 1u);
  sim.Step();
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  sim.RunFor(1.1);
  Set(NetworkReachability::NotReachable);
  // Counted from the first step, this ends at about 2.1 s: the poll near 1 s saw the network and
  // the one near 2 s sees it gone.
  sim.RunFor(1.0);
  EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "one poll per second, not two";
}

TEST_F(WatchTest, SwitchingBetweenReachableKindsRaisesNothing) {
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  Watch::Initialize();
  Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  // Long enough for several polls. The watch compares online with offline, so going from one
  // reachable kind to another is no change.
  sim.RunFor(3);
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  sim.RunFor(3);
  EXPECT_TRUE(Watch::HasConnection());
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WatchTest, WaitingActionRunsOnceAtTheFirstChangeToOnline) {
  Watch::Initialize();
  int runs = 0;
  // Called while offline, so the action is kept as a subscriber of StatusChanged until the first
  // change to online.
  Watch::DoAfterConnectionAvailable([&] { ++runs; });
  sim.RunFor(2.5);
  EXPECT_EQ(runs, 0) << "a waiting action stays subscribed while offline";
  Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  sim.RunFor(1.1);
  EXPECT_EQ(runs, 1);
  Set(NetworkReachability::NotReachable);
  sim.RunFor(1.1);
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  sim.RunFor(1.1);
  // The second true shows that the watch did announce the return, so the run count below proves
  // that the action had left the event.
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(runs, 1) << "the connection dropping and returning runs nothing more";
}

TEST_F(WatchTest, WaitingActionRunsAtOnceWhenOnline) {
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  Watch::Initialize();
  int runs = 0;
  Watch::DoAfterConnectionAvailable([&] { ++runs; });
  // No frame has been stepped, so the action ran inside the call itself and was never subscribed.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Watch::StatusChanged().SubscriberCount(), 1u) << "only the test's recorder";
}

TEST_F(WatchTest, WaitingActionThatIsRaisedAgainInsideItselfRunsOnce) {
  Watch::Initialize();
  int runs = 0;
  Watch::DoAfterConnectionAvailable([&] {
    ++runs;
    // The nested raise comes while the action is still running. It must already be detached or
    // marked as done before it is called, or it would call itself without end.
    Watch::StatusChanged().Raise(true);  // a re-entrant raise must not run it twice
  });
  Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  sim.RunFor(1.1);
  EXPECT_EQ(runs, 1);
}

TEST(WatchAcrossWorldsTest, ANewWorldFindsTheWatchStoppedAndStartsItAgain) {
  {
    // The first world ends with this scope, before the second one is made.
    engine::test::SimWorld first;
    first->AddSystem<engine::Reachability>().Script(NetworkReachability::ReachableViaLocalAreaNetwork);
    Watch::Initialize();
    // Owned by the first world, so this subscription must be gone once that world is.
    Watch::StatusChanged().Add(engine::World::CurrentOwner(), [](bool) {});
    ASSERT_TRUE(Watch::HasConnection());
  }
  engine::test::SimWorld second;
  auto& reach = second->AddSystem<engine::Reachability>();
  reach.Script(NetworkReachability::NotReachable);
  // The calls are static, yet the online state does not carry over from one world to the next.
  EXPECT_FALSE(Watch::HasConnection());
  EXPECT_FALSE(Watch::StatusChanged().HasSubscribers());
  Watch::Initialize();
  // Changed after Initialize has already looked, so only a running poll routine can find it.
  reach.Script(NetworkReachability::ReachableViaCarrierDataNetwork);
  second.RunFor(1.2);
  EXPECT_TRUE(Watch::HasConnection()) << "the second world polls";
}

TEST_F(WatchTest, WatchAddsAReachabilitySourceWhenTheWorldHasNone) {
  // Made after the fixture's world, it is the one Initialize acts on; the fixture's own world
  // already has a reachability system.
  engine::test::SimWorld bare;
  ASSERT_EQ(bare->GetSystem<engine::Reachability>(), nullptr);
  Watch::Initialize();
  EXPECT_NE(bare->GetSystem<engine::Reachability>(), nullptr);
}

// ---- ping -------------------------------------------------------------------------------

struct PingTest : WatchTest {
  std::vector<bool> results;
  std::function<void(bool)> Record() {
    // Captures the fixture, so results can be filled from a later frame.
    return [this](bool ok) { results.push_back(ok); };
  }
};

TEST_F(PingTest, AnswerWithinOrExactlyAtTheTimeOutIsSuccess) {
  struct Case {
    int answerMs;
    int timeOut;
    bool expected;
  };
  // 40 ms is inside the limit, 100 ms is exactly on it and still succeeds, and 400 ms is beyond
  // it.
  const Case cases[] = {{40, 100, true}, {100, 100, true}, {400, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answerMs);
    results.clear();
    pings.Script({false, c.answerMs});
    Watch::PingGoogle(Record(), c.timeOut);
    ASSERT_TRUE(sim.RunUntil([&] { return !results.empty(); }, 2.0));
    EXPECT_EQ(results, (std::vector<bool>{c.expected}));
    // The callback comes from inside the routine, which gets one more frame to finish.
    sim.Step();
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("PingRoutine"));
    // Half a second outlasts the 100 ms limit, so a timer left running would have fired and added
    // a second result by now.
    sim.RunFor(0.5);
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("PingSkipTimer")) << "the skip timer is stopped or done";
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST_F(PingTest, NoAnswerFailsAfterTheTimeOutEvenAtTimeScaleZero) {
  pings.Script({true, 0});
  sim.SetTimeScale(0);
  // Used when PingGoogle gets no time-out of its own, and given in milliseconds.
  Watch::PingTimeOutDuration = 100;
  const double start = sim->Time().unscaledTime;
  Watch::PingGoogle(Record());
  ASSERT_TRUE(sim.RunUntil([&] { return !results.empty(); }, 1.0));
  EXPECT_EQ(results, (std::vector<bool>{false}));
  const double took = sim->Time().unscaledTime - start;
  // The lower bound is the time-out itself; the upper one leaves 0.1 s for whole frames.
  EXPECT_GE(took, 0.1);
  EXPECT_LT(took, 0.2);
}

TEST_F(PingTest, AnswerReportedLaterThanTheTimeOutInTheSameFrameIsAFailure) {
  // Frames of 0.25 s: the probe answers (after 120 ms) in the same frame as the time-out.
  pings.Script({false, 120});
  // A static flag, so it is switched off again after the loop to keep it from reaching other
  // tests.
  QorLog::IsDebugModeOn = true;
  Watch::PingGoogle(Record(), 100);
  // One step of 0.25 s passes both the 100 ms limit and the 120 ms answer. The answer's own time
  // decides, and 120 is over 100. The loop gives up after eight frames.
  for (int i = 0; i < 8 && results.empty(); ++i) sim.Step(0.25);
  QorLog::IsDebugModeOn = false;
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_TRUE(sim.Logged(engine::LogType::Warning, "[InternetConnectionController] : Rateus Timeout. ping.time:120"));
}

TEST_F(PingTest, SecondPingWhileOneIsInFlightIsRefusedWithoutCallback) {
  pings.Script({false, 50});
  std::vector<bool> second;
  Watch::PingGoogle(Record(), 100);
  // No frame has passed since the first call, so that ping is still in flight. The refused caller
  // gets no callback, not even false, and must not wait for one.
  Watch::PingGoogle([&](bool ok) { second.push_back(ok); }, 100);
  sim.RunFor(1.0);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_TRUE(second.empty());
  Watch::PingGoogle(Record(), 100);
  sim.RunFor(1.0);
  EXPECT_EQ(results, (std::vector<bool>{true, true})) << "free again once the first has ended";
}

}  // namespace
}  // namespace airport
