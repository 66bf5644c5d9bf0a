// Passengers on a test grid: a walk, patience and the walk-out, the reset, and what a pooled passenger keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/WaitingArea.h"
#include "characters/passengers/BusQueuePassengerParts.h"
#include "characters/passengers/PassengerStates.h"
#include "minigames/ragdoll/BusQueuePassengerController.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport {
namespace {

using engine::Vector3;
using test::CharacterWorld;

/// An area of `n` stands in a row along x at z = `z`.
template <class Area>
Area& MakeArea(CharacterWorld& cw, const char* name, int n, float z, StandingType type) {
  // Stands are one unit apart from x = 5.5: with n = 3 and z = 5.5 they are at x 5.5, 6.5 and 7.5.
  // The area object stays inactive until SetStands has run, so the area does not become active
  // without its slots.
  engine::World& w = cw.world();
  engine::GameObject& go = w.CreateGameObject(name, &cw.level->GetTransform());
  go.SetActive(false);
  std::vector<engine::Handle<StandingBehaviour>> stands;
  for (int i = 0; i < n; ++i) {
    engine::GameObject& s = w.CreateGameObject(std::string(name) + "Stand" + std::to_string(i), &go.GetTransform());
    s.GetTransform().SetPosition(Vector3{5.5f + static_cast<float>(i), 0, z});
    auto& stand = s.AddComponent<StandingBehaviour>();
    stand._standingType = type;
    stands.emplace_back(stand);
  }
  auto& area = go.AddComponent<Area>();
  area.SetStands(std::move(stands));
  go.SetActive(true);
  return area;
}

/// Puts the passenger on the first free slot of `area` with `status` and walks it there.
template <class Area>
void Place(PassengerController& p, Area& area, ProcessStatus status) {
  auto slot = area.GetFirstAvailableIndex();
  // A failed ASSERT leaves only this helper, and the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(slot.has_value());
  p.GetPassengerMovementController()->MoveToPoint(slot->vectorDatum);
  // Setting the status with an area and a slot is what takes the slot, and it frees the one held
  // before. Asking for a slot alone reserves nothing, so two passengers have to be placed one
  // after the other.
  p.SetProcessStatus(status, &area, slot);
}

// The margin allows for a passenger that stops a little short of its target.
bool Near(Vector3 a, Vector3 b, float eps = 0.3f) { return Vector3::Distance(a, b) <= eps; }

TEST(PassengerWalk, MovesOneFrameAfterMoveToPointAndIdlesOnArrival) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  ASSERT_TRUE(CharacterWorld::IsIdle(p));
  const Vector3 start = p.GetTransform().Position();
  p.GetPassengerMovementController()->MoveToPoint(Vector3{8.5f, 0, 6.5f});
  // The switch to the moving state is put off to the next frame, so code that calls MoveToPoint
  // must not expect a new state on return.
  EXPECT_TRUE(CharacterWorld::IsIdle(p)) << "not in the call";
  cw.sim().Step();
  EXPECT_TRUE(CharacterWorld::IsMoving(p)) << "one frame later";
  EXPECT_EQ(p.GetPassengerAnimationController()->CurrentState(), "Walking");
  EXPECT_GT(Vector3::Distance(p.GetTransform().Position(), start), 0.01f);
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::IsIdle(p); }, 10));
  EXPECT_TRUE(Near(p.GetTransform().Position(), Vector3{8.5f, 0, 6.5f}));
  // Arrival goes back to the idle pose drawn for this passenger, not to a fixed one.
  EXPECT_EQ(p.GetPassengerAnimationController()->CurrentState(), p.GetPassengerAnimationController()->DefaultIdle);
}

TEST(PassengerWalk, ATargetWithinTheThresholdKeepsTheWalkAndNeverIdles) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  auto* movement = p.GetPassengerMovementController();
  movement->MoveToPoint(Vector3{10.5f, 0, 1.5f});
  cw.sim().RunFrames(3);
  ASSERT_TRUE(CharacterWorld::IsMoving(p));
  // The new point is about 0.22 from the old target: the root of 0.2 squared plus 0.1 squared.
  movement->MoveToPoint(Vector3{10.7f, 0, 1.6f});  // within 0.35: ignored, and the arrival handler is gone
  cw.sim().RunFor(5);
  EXPECT_TRUE(Near(p.GetTransform().Position(), Vector3{10.5f, 0, 1.5f}));
  EXPECT_TRUE(CharacterWorld::IsMoving(p)) << "no idle at arrival";
}

// Gives each test a world with a standing row at z = 5.5 and a row of seats at z = 9.5, three
// slots each. Tests place a passenger with Place and then run scaled time, since patience is
// counted in it.
struct PatienceTest : ::testing::Test {
  CharacterWorld cw;
  StandingArea* standing = nullptr;
  WaitingArea* waiting = nullptr;
  void SetUp() override {
    standing = &MakeArea<StandingArea>(cw, "Standing", 3, 5.5f, StandingType::Standing);
    waiting = &MakeArea<WaitingArea>(cw, "Waiting", 3, 9.5f, StandingType::Sitting);
    // One frame runs before the test body, so the new areas have been through an update before a
    // passenger is placed.
    cw.sim().Step();
  }
};

TEST_F(PatienceTest, AngryAtTheEndOfPatienceThenWalksOutResetsAndGoesBackToThePool) {
  PassengerController& p = cw.SpawnPassenger();
  std::vector<PassengerController*> runOut;
  // Keeps every passenger reported, so the later comparison with a list of one also shows that the
  // event was raised once.
  p.PassengerPatienceRunOutPropagation.Add([&](PassengerController& who) { runOut.push_back(&who); });
  Place(p, *standing, ProcessStatus::InStandingArea);
  // Read after Place, because entering the area is what draws the patience.
  const float patience = p.PatienceTime();
  EXPECT_GE(patience, 30.f);
  EXPECT_LE(patience, 50.f);
  EXPECT_FALSE(standing->IsIndexAvailable(0));

  // Stops half a second early and then allows one second. With a patience of 40 the flag must be
  // unset at 39.5 and set by about 40.5.
  cw.sim().RunForScaled(patience - 0.5);
  EXPECT_FALSE(p.IsPatienceRunOut());
  ASSERT_TRUE(cw.sim().RunUntil([&] { return p.IsPatienceRunOut(); }, 1.0));
  const std::string angry = p.GetPassengerAnimationController()->CurrentState();
  // The angry animation is one of three, so the test accepts each of them.
  EXPECT_TRUE(angry == "male_emotion_angry" || angry == "Yelling" || angry == "Waving") << angry;
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 1);
  EXPECT_EQ(p.CurrentProcessStatus(), ProcessStatus::InStandingArea) << "still on its slot while angry";

  cw.sim().RunForScaled(2.4);
  EXPECT_TRUE(runOut.empty()) << "the walk-out waits 2.5 s";
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiMad), 0) << "the angry emoji is back in the pool after 1 s";
  // Together with the 2.4 seconds above this places the walk-out between 2.4 and 2.6 seconds after
  // the patience ended.
  ASSERT_TRUE(cw.sim().RunUntil([&] { return !runOut.empty(); }, 0.2));
  EXPECT_EQ(runOut, std::vector<PassengerController*>{&p});
  EXPECT_EQ(p.CurrentProcessStatus(), ProcessStatus::RunOutPatience);
  EXPECT_EQ(p.CurrentPlace(), nullptr);
  EXPECT_TRUE(standing->IsIndexAvailable(0)) << "its slot is freed";
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiBored), 1);

  // The walk to the return point starts a frame after it is requested, like any other move, so the
  // state is read after two steps.
  cw.sim().Step();
  cw.sim().Step();
  EXPECT_TRUE(CharacterWorld::IsMoving(p)) << "walking to the return point";
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::InPool(p); }, 20));
  // The reset has to clear the status and the patience flag, since the same object is handed out
  // again for a later passenger.
  EXPECT_EQ(p.CurrentProcessStatus(), ProcessStatus::Outside);
  EXPECT_FALSE(p.IsPatienceRunOut());
  EXPECT_TRUE(Near(p.GetTransform().Position(), cw.def_.generationPoint, 0.01f)) << "reset to the spawn point";
  EXPECT_EQ(cw.ActiveCopies(ObjectName::EmojiBored), 0);
  EXPECT_EQ(cw.astar->AgentCount(), 0u) << "a pooled passenger is not updated";
}

TEST_F(PatienceTest, ASeatRestartsPatienceAndAQueueEndsIt) {
  PassengerController& p = cw.SpawnPassenger();
  Place(p, *standing, ProcessStatus::InStandingArea);
  // Less than the shortest patience of 30 seconds, so the passenger is sure to be still waiting
  // when it gets its seat.
  cw.sim().RunForScaled(20);
  Place(p, *waiting, ProcessStatus::InWaitingArea);
  EXPECT_TRUE(standing->IsIndexAvailable(0)) << "the standing slot is freed";
  EXPECT_FALSE(waiting->IsIndexAvailable(0));
  const float fresh = p.PatienceTime();
  // Had the count gone on from the standing area, it would have ended by now: with a fresh
  // patience of 40 the total is 20 + 39.5 = 59.5 seconds, beyond the longest draw of 50.
  cw.sim().RunForScaled(fresh - 0.5);
  EXPECT_FALSE(p.IsPatienceRunOut()) << "counted from the seat";
  // No area and no slot means the passenger gives up its place without taking another one.
  p.SetProcessStatus(ProcessStatus::InQueue, nullptr, std::nullopt);
  EXPECT_TRUE(waiting->IsIndexAvailable(0)) << "the seat is freed";
  // Longer than the longest patience, so a count that was still running would have ended.
  cw.sim().RunForScaled(60);
  EXPECT_FALSE(p.IsPatienceRunOut());
  EXPECT_FALSE(CharacterWorld::InPool(p));
}

TEST_F(PatienceTest, EnteringAQueueDuringTheAngryWaitKeepsThePassengerButMarksIt) {
  PassengerController& p = cw.SpawnPassenger();
  int runOut = 0;
  p.PassengerPatienceRunOutPropagation.Add([&](PassengerController&) { ++runOut; });
  Place(p, *standing, ProcessStatus::InStandingArea);
  ASSERT_TRUE(cw.sim().RunUntil([&] { return p.IsPatienceRunOut(); }, 60));
  // Falls in the 2.5 seconds between the end of patience and the walk-out, when the passenger
  // still holds its slot.
  p.SetProcessStatus(ProcessStatus::InQueue, nullptr, std::nullopt);
  // Twice the angry wait, so a walk-out that had not been cancelled would have shown itself.
  cw.sim().RunForScaled(5);
  EXPECT_EQ(runOut, 0);
  EXPECT_TRUE(p.IsPatienceRunOut()) << "passed over until its patience starts again";
  EXPECT_FALSE(CharacterWorld::InPool(p));
}

TEST_F(PatienceTest, AVipDrawsPatienceButNeverRunsOut) {
  PassengerController& vip = cw.SpawnPassenger(ObjectName::VIPPassenger);
  Place(vip, *standing, ProcessStatus::InStandingArea);
  EXPECT_GE(vip.PatienceTime(), 30.f);
  // The patience value is drawn as for any passenger, but no countdown runs under its key.
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(vip.PatienceRoutineKey()));
  // Five seconds more than the longest possible patience.
  cw.sim().RunForScaled(55);
  EXPECT_FALSE(vip.IsPatienceRunOut());
}

TEST_F(PatienceTest, SittingDownParentsToTheSeatAndLeavingRestoresTheHeight) {
  PassengerController& p = cw.SpawnPassenger();
  Place(p, *waiting, ProcessStatus::InWaitingArea);
  // Waits for the move to begin first. A passenger that has not set off yet is idle too, and the
  // next wait would end at once.
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::IsMoving(p); }, 1));
  ASSERT_TRUE(cw.sim().RunUntil([&] { return CharacterWorld::IsIdle(p); }, 10));
  const auto& slot = p.CurrentPlaceLocationData();
  ASSERT_TRUE(slot.has_value());
  // The seat becomes the parent on arrival, and the agent is stopped so that it does not move the
  // seated passenger.
  EXPECT_EQ(p.GetTransform().Parent(), slot->targetTransform);
  EXPECT_EQ(p.GetPassengerAnimationController()->CurrentState(), "Sitting");
  EXPECT_TRUE(p.GetPassengerMovementController()->Agent()->IsStopped());
  p.GetPassengerMovementController()->MoveToPoint(Vector3{3.5f, 0, 3.5f});
  cw.sim().RunFrames(2);
  // Leaving has to undo the sitting: back under the level root and with the agent running, or the
  // passenger would stay tied to the seat.
  EXPECT_EQ(p.GetTransform().Parent(), &cw.level->GetTransform());
  EXPECT_FALSE(p.GetPassengerMovementController()->Agent()->IsStopped());
  EXPECT_TRUE(CharacterWorld::IsMoving(p));
}

TEST(PassengerPool, ASpawnedAgainPassengerKeepsItsBaggageAndIdlePose) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  BaggageBehaviour* baggage = p.Baggage();
  ASSERT_NE(baggage, nullptr);
  EXPECT_TRUE(baggage->GetGameObject().ActiveSelf());
  const std::string idle = p.GetPassengerAnimationController()->DefaultIdle;
  EXPECT_TRUE(idle == "Happy Idle" || idle == "Standing W_Briefcase Idle") << idle;
  const std::uint32_t life = p.PoolLife();
  // Reset comes before the return, the same order as at the end of a walk-out.
  p.ResetPassenger();
  cw.pool->ReturnToPool(&p.GetGameObject());
  cw.sim().Step();
  PassengerController& again = cw.SpawnPassenger();
  ASSERT_EQ(&again, &p) << "the free copy is reused";
  // PoolLife goes up by one per spawn, which tells two lives of the same object apart.
  EXPECT_EQ(again.PoolLife(), life + 1);
  EXPECT_EQ(again.Baggage(), baggage);
  EXPECT_TRUE(baggage->GetGameObject().ActiveSelf());
  // Baggage and idle pose belong to the pooled object and are not drawn again for a new life.
  EXPECT_EQ(again.GetPassengerAnimationController()->DefaultIdle, idle);
  EXPECT_TRUE(CharacterWorld::IsIdle(again)) << "keeps its states";
}

TEST(PassengerPool, BaggageDrawsCoverThePiecesAndAVipNeverCarriesTheBag) {
  // Many pooled objects, each drawing once: every piece occurs for normal passengers; VIPs never show the bag.
  CharacterWorld cw;
  std::vector<engine::GameObject*> normal, vip;
  for (int i = 0; i < 40; ++i) normal.push_back(cw.pool->SpawnObject(ObjectName::NormalPassenger));
  for (int i = 0; i < 40; ++i) vip.push_back(cw.pool->SpawnObject(ObjectName::VIPPassenger));
  // Counts by the name of the baggage object and passes over passengers without baggage. The VIP
  // sum of 40 therefore shows that each of them carries one of the two pieces.
  auto count = [](const std::vector<engine::GameObject*>& gos, const char* piece) {
    int n = 0;
    for (auto* go : gos) {
      auto* p = go->GetComponent<PassengerController>();
      if (p->Baggage() != nullptr && p->Baggage()->GetGameObject().Name() == piece) ++n;
    }
    return n;
  };
  EXPECT_GT(count(normal, "Briefcase"), 0);
  EXPECT_GT(count(normal, "Bag"), 0);
  EXPECT_GT(count(normal, "Suitcase"), 0);
  EXPECT_EQ(count(vip, "Bag"), 0);
  EXPECT_EQ(count(vip, "Briefcase") + count(vip, "Suitcase"), 40);
}

TEST(PassengerStage, SecurityFollowsRegionUnlocksOncePerLife) {
  CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  // Counts are compared with this starting value, because other objects in the world may listen to
  // the same event.
  const std::size_t before = AstarGridManager::RegionUnlocked.SubscriberCount();
  p.SetCurrentStage(StageType::Security);
  // Setting the same stage twice must not subscribe twice, or one return to the pool could leave a
  // handler behind.
  p.SetCurrentStage(StageType::Security);
  EXPECT_EQ(AstarGridManager::RegionUnlocked.SubscriberCount(), before + 1);
  // The raised value arrives unchanged as the requester's traversable tags.
  AstarGridManager::RegionUnlocked.Raise(5);
  EXPECT_EQ(p.GetPassengerMovementController()->Requester()->TraversableTags(), 5u);
  cw.pool->ReturnToPool(&p.GetGameObject());
  // Returning to the pool ends the subscription, so an unused copy no longer reacts to unlocked
  // regions.
  EXPECT_EQ(AstarGridManager::RegionUnlocked.SubscriberCount(), before);
}

TEST(PassengerStage, LevelDisposalResetsThePassengerAndStopsItsPatience) {
  CharacterWorld cw;
  auto& area = MakeArea<StandingArea>(cw, "Standing", 1, 5.5f, StandingType::Standing);
  cw.sim().Step();
  PassengerController& p = cw.SpawnPassenger();
  Place(p, area, ProcessStatus::InStandingArea);
  InGameController::LevelDisposed.Raise();
  EXPECT_EQ(p.CurrentProcessStatus(), ProcessStatus::Outside);
  // No time has run since the placement and patience lasts at least 30 seconds, so the countdown
  // was ended by the disposal and did not run out.
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(p.PatienceRoutineKey()));
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST(PassengerPool, APassengerWithNoStandingSlotIsLoggedAndReturnedToThePool) {
  test::CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  // A stage other than CheckIn is set first, so the later check can tell that the reset took
  // place.
  p.SetCurrentStage(StageType::Security);
  p.ReturnToPoolForNoPlace("security");
  EXPECT_TRUE(test::CharacterWorld::InPool(p));
  EXPECT_EQ(p.currentStage(), StageType::CheckIn) << "reset first";
  EXPECT_TRUE(cw.sim().Logged(engine::LogType::Warning, "found no standing slot at security"));
}

TEST(BusQueueDummy, LeavingIdleEndsUnderTheLevelRootAtHeightZero) {
  test::CharacterWorld cw;
  engine::World& w = cw.world();
  engine::GameObject& stand = w.CreateGameObject("BusStop");
  stand.GetTransform().SetPosition(engine::Vector3{3, 2, 3});
  engine::GameObject& go = w.CreateGameObject("Dummy", &stand.GetTransform());
  go.SetActive(false);
  // A local position of zero under the stand puts the dummy at world height 2, so the height of 0
  // at the end must come from leaving idle.
  go.GetTransform().SetLocalPosition(engine::Vector3{});
  go.AddComponent<engine::PathAgent>();
  go.AddComponent<engine::PathRequester>();
  go.AddComponent<engine::DestinationSetter>();
  go.AddComponent<BusQueuePassengerAnimationController>();
  go.AddComponent<BusQueuePassengerMovementController>();
  auto& states = go.AddComponent<BusQueuePassengerStateController>();
  go.AddComponent<BusQueuePassengerController>();
  // The object is activated after all its components are added, so they come up together and can
  // find each other. The step that follows gives them a frame before the state is switched.
  go.SetActive(true);
  cw.sim().Step();
  EXPECT_NE(states.BusQueuePassenger, nullptr);
  // Leaving idle changes the parent and the height within the call, and no frame runs before the
  // checks.
  states.SwitchToMoveState();
  EXPECT_EQ(go.GetTransform().Parent(), &cw.level->GetTransform());
  EXPECT_FLOAT_EQ(go.GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

/// Positions, statuses and looks of a few passengers after a minute of walking, standing and leaving.
std::vector<std::string> SeededRun(std::uint64_t seed) {
  // Each call builds its own world from the seed, so nothing carries over from one run to the
  // next.
  test::CharacterWorldDef def;
  def.seed = seed;
  test::CharacterWorld cw(def);
  auto& area = MakeArea<StandingArea>(cw, "Standing", 4, 5.5f, StandingType::Standing);
  cw.sim().Step();
  std::vector<PassengerController*> passengers;
  for (int i = 0; i < 4; ++i) {
    PassengerController& p = cw.SpawnPassenger();
    Place(p, area, ProcessStatus::InStandingArea);
    passengers.push_back(&p);
  }
  // Long enough for the longest patience and the angry wait, 52.5 seconds together. The latest
  // passengers may still be walking out, which is why positions are part of the result.
  cw.sim().RunForScaled(60);
  std::vector<std::string> out;
  for (PassengerController* p : passengers) {
    const engine::Vector3 at = p->GetTransform().Position();
    // Each line holds x, z, status, patience, idle pose and baggage, with a mark if pooled.
    // Numbers are compared as text with six decimals.
    out.push_back(std::to_string(at.x) + "," + std::to_string(at.z) + " " +
                  std::to_string(static_cast<int>(p->CurrentProcessStatus())) + " " +
                  std::to_string(p->PatienceTime()) + " " + p->GetPassengerAnimationController()->DefaultIdle + " " +
                  (p->Baggage() ? p->Baggage()->GetGameObject().Name() : "-") +
                  (test::CharacterWorld::InPool(*p) ? " pooled" : ""));
  }
  return out;
}

TEST(PassengerDeterminism, ASeededRunEndsInTheSameState) {
  const auto first = SeededRun(77);
  EXPECT_EQ(first, SeededRun(77));
  // Without this check a run that ignored its seed would pass the comparison above.
  EXPECT_NE(first, SeededRun(78)) << "the seed matters";
}

}  // namespace
}  // namespace airport
