// Path-following movement: walks with callbacks, cancelling, no path, pooling while walking, wandering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "characters/base/CharacterIdleState.h"
#include "characters/base/CharacterMoveState.h"
#include "characters/movement/WanderAIMovementController.h"
#include "engine/nav/NavSystem.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport {
namespace {

using engine::Vector3;
using test::CharacterWorld;

// Exercises walking along paths frame by frame: a test starts a walk, advances the clock and
// checks the position, the state and which callbacks ran. The walkers are a pooled passenger from
// the character world and a member of staff that MakeStaff assembles from the three small classes
// here; the two end differently when no path is found. A walk is asynchronous, since its path is
// requested first and answered afterwards, so the tests advance frames before they expect
// movement, a callback or a return to the pool.
class StaffController final : public CharacterControllerBase {
  ENGINE_COMPONENT(StaffController, "Tests.StaffController")
};
class StaffMovement final : public WanderAIMovementController {
  ENGINE_COMPONENT(StaffMovement, "Tests.StaffMovement")
};
class StaffStates final : public CharacterStateController {
  ENGINE_COMPONENT(StaffStates, "Tests.StaffStates")

 protected:
  void InitializeStates() override {
    // The states are created anew for each object, so no two members of staff share one.
    IdleState = std::make_unique<CharacterIdleState>();
    MoveState = std::make_unique<CharacterMoveState>();
  }
};

/// A member of staff (never pooled) standing at `at`.
StaffMovement& MakeStaff(CharacterWorld& cw, Vector3 at) {
  engine::GameObject& go = cw.world().CreateGameObject("Staff", &cw.level->GetTransform());
  // Built switched off, so that the agent, the requester, the destination setter and the
  // controllers are all in place before the object becomes active.
  go.SetActive(false);
  go.GetTransform().SetPosition(at);
  go.AddComponent<engine::PathAgent>();
  go.AddComponent<engine::PathRequester>();
  go.AddComponent<engine::DestinationSetter>();
  go.AddComponent<StaffController>();
  auto& movement = go.AddComponent<StaffMovement>();
  go.AddComponent<StaffStates>();
  go.SetActive(true);
  return movement;
}

TEST(WalkWithCallback, ASecondWalkReplacesTheFirstAndOnlyItsCallbackRuns) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  std::vector<std::string> calls;
  auto* movement = p.GetPassengerMovementController();
  movement->MoveToPointWithCallback(Vector3{10.5f, 0, 1.5f}, [&] { calls.push_back("first"); });
  cw.sim().RunFrames(10);
  movement->MoveToPointWithCallback(Vector3{1.5f, 0, 8.5f}, [&] { calls.push_back("second"); });
  ASSERT_TRUE(cw.sim().RunUntil([&] { return !calls.empty(); }, 10));
  // The extra time lets a late first callback show itself; comparing the whole list then also
  // rules out a second call of the right one.
  cw.sim().RunFor(5);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_TRUE(CharacterWorld::IsIdle(p));
  EXPECT_LT(Vector3::Distance(p.GetTransform().Position(), Vector3{1.5f, 0, 8.5f}), 0.3f);
}

TEST(WalkWithCallback, StopAISuddenlyCancelsTheCallbackButNotAPendingMoveToPoint) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  auto* movement = p.GetPassengerMovementController();
  bool called = false;
  movement->MoveToPointWithCallback(Vector3{10.5f, 0, 1.5f}, [&] { called = true; });
  // This move only starts after a wait, so the stop below comes before it: the character is idle
  // at once and moving two frames later.
  movement->MoveToPoint(Vector3{1.5f, 0, 9.5f});
  movement->StopAISuddenly();
  EXPECT_TRUE(CharacterWorld::IsIdle(p));
  cw.sim().RunFrames(2);
  EXPECT_TRUE(CharacterWorld::IsMoving(p)) << "the wait of MoveToPoint still completes";
  cw.sim().RunFor(8);
  EXPECT_FALSE(called);
}

TEST(WalkWithCallback, AWalkToWhereTheCharacterStandsCallsBackAsSoonAsItsPathIsAnswered) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  bool called = false;
  p.GetPassengerMovementController()->MoveToPointWithCallback(p.GetTransform().Position(), [&] { called = true; });
  // Start and target are the same, so there is no movement whose end could signal the arrival; the
  // callback still has to follow within two frames.
  cw.sim().RunFrames(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(CharacterWorld::IsIdle(p));
}

TEST(WalkWithCallback, NoPathSendsAPassengerBackToThePoolAndKeepsStaff) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  StaffMovement& staff = MakeStaff(cw, Vector3{4.5f, 0, 4.5f});
  cw.sim().Step();
  p.SetTagsBitMask(0);  // nothing allowed: the answered request fails
  staff.SetTagsBitMask(0);
  bool passengerCalled = false, staffCalled = false;
  p.GetPassengerMovementController()->MoveToPointWithCallback(Vector3{9.5f, 0, 9.5f}, [&] { passengerCalled = true; });
  staff.MoveToPointWithCallback(Vector3{9.5f, 0, 9.5f}, [&] { staffCalled = true; });
  // One frame is too early for the answer, so a passenger pooled by now would have been dropped on
  // an open request. Three more frames are enough for the failure to arrive.
  cw.sim().RunFrames(1);
  EXPECT_FALSE(CharacterWorld::InPool(p)) << "never before its request is answered";
  cw.sim().RunFrames(3);
  EXPECT_TRUE(CharacterWorld::InPool(p));
  EXPECT_EQ(p.CurrentProcessStatus(), ProcessStatus::Outside) << "reset first";
  EXPECT_TRUE(staff.GetGameObject().ActiveSelf()) << "staff are never pooled";
  EXPECT_TRUE(cw.sim().Logged(engine::LogType::Warning, "found no path"));
  // A walk without a path drops its callback for both kinds of walker, so a caller waiting for it
  // hears nothing.
  EXPECT_FALSE(passengerCalled);
  EXPECT_FALSE(staffCalled);
}

TEST(WalkWithCallback, APassengerPooledWhileWalkingKeepsNoRegistrationNorSubscription) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  // Taken after the spawn, so it includes the passenger's own subscriptions and has to fall once
  // the passenger is pooled.
  const std::size_t subscribers = InGameController::LevelDisposed.SubscriberCount();
  bool called = false;
  p.GetPassengerMovementController()->MoveToPointWithCallback(Vector3{15.5f, 0, 15.5f}, [&] { called = true; });
  cw.sim().RunFrames(5);
  // Pooling in mid-walk has to undo the agent and destination registrations, the level
  // subscription and the running coroutine. The ten seconds at the end would let a surviving walk
  // reach its callback.
  cw.pool->ReturnToPool(&p.GetGameObject());
  EXPECT_EQ(cw.astar->AgentCount(), 0u);
  EXPECT_EQ(cw.astar->DestinationSetterCount(), 0u);
  EXPECT_LT(InGameController::LevelDisposed.SubscriberCount(), subscribers);
  EXPECT_FALSE(
      CoroutineController::IsCoroutineRunning(p.GetPassengerMovementController()->MovementWithCallbackRoutineKey()));
  cw.sim().RunFor(10);
  EXPECT_FALSE(called);
}

TEST(AgentManager, RegistersEachAgentOnceAndDropsItOnRemoval) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  engine::PathAgent* agent = p.GetPassengerMovementController()->Agent();
  EXPECT_EQ(cw.astar->AgentCount(), 1u);
  // Adding an agent already present and removing one already gone both leave the count as it was.
  cw.astar->AddAgent(agent);
  EXPECT_EQ(cw.astar->AgentCount(), 1u);
  cw.astar->RemoveAgent(agent);
  cw.astar->RemoveAgent(agent);
  EXPECT_EQ(cw.astar->AgentCount(), 0u);
  p.GetPassengerMovementController()->MoveToPoint(Vector3{9.5f, 0, 1.5f});
  const Vector3 before = p.GetTransform().Position();
  cw.sim().RunFrames(10);
  EXPECT_EQ(p.GetTransform().Position(), before) << "an unregistered agent is never updated";
}

TEST(Wander, WalksOnlyToPointsNearWhereItStarted) {
  CharacterWorld cw;
  StaffMovement& staff = MakeStaff(cw, Vector3{10.5f, 0, 10.5f});
  // The depth is set before the first step, after which the points are expected to exist. From a
  // start at 10.5, the checks allow 7.5 to 13.5 on each axis.
  staff.BFSDepth = 2;
  cw.sim().Step();
  ASSERT_FALSE(staff.PathPoints().empty());
  int arrivals = 0;
  for (int i = 0; i < 3; ++i) {
    // Remembered for each round, so that the wait ends with this walk's arrival and not with an
    // earlier one.
    const int before = arrivals;
    staff.Wander([&] { ++arrivals; });
    ASSERT_TRUE(cw.sim().RunUntil([&] { return arrivals > before; }, 10));
    const Vector3 at = staff.GetTransform().Position();
    EXPECT_LE(std::abs(at.x - 10.5f), 3.0f);
    EXPECT_LE(std::abs(at.z - 10.5f), 3.0f);
  }
  for (const Vector3& point : staff.PathPoints()) EXPECT_LE(std::abs(point.x - 10.5f), 3.0f);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST(WalkWithCallback, AnUnreachableTargetEndsTheWalkAtTheNearestPoint) {
  test::CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  engine::GridGraph* graph = engine::NavSystem::Of(cw.world()).ActiveGraph();
  // Every node of the column is blocked, from z = 0 to the far edge, so no way round leads to x =
  // 15.5.
  for (int z = 0; z < graph->Depth(); ++z) graph->SetWalkable(graph->NodeAt(10, z), false);  // a wall at x = 10
  bool called = false;
  p.GetPassengerMovementController()->MoveToPointWithCallback(engine::Vector3{15.5f, 0, 5.5f}, [&] { called = true; });
  ASSERT_TRUE(cw.sim().RunUntil([&] { return called; }, 10)) << "the walk does not hang";
  // The walk ends on the near side and still calls back, unlike one without a path, so the
  // callback alone does not prove that the target was reached.
  EXPECT_LT(p.GetTransform().Position().x, 10.0f);
  EXPECT_TRUE(cw.sim().Logged(engine::LogType::Warning, "cannot reach its target"));
  EXPECT_TRUE(test::CharacterWorld::IsIdle(p));
}

TEST(WalkWithCallback, ACharacterDisabledAfterItsLevelsManagersAreGoneWarnsNothing) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  cw.world().Destroy(cw.astar->GetGameObject());
  cw.world().Destroy(cw.emotions->GetGameObject());
  cw.sim().Step();
  // Cleared so that only warnings raised by the disabling below are counted.
  cw.sim().ClearLogs();
  p.GetGameObject().SetActive(false);  // as when the run ends and the managers went first
  // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
  // empty list.
  EXPECT_TRUE(cw.sim().Logs(engine::LogType::Warning).empty()) << cw.sim().Logs(engine::LogType::Warning).front();
}

}  // namespace
}  // namespace airport
