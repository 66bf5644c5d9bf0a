// The VIP shuttle queue: standing slots for VIPs, one VIP per open stop and frame (the stop the
// player loads first), stops that take nobody, the full standing area pausing VIP generation,
// and the generator's VIP chance and roll.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/stages/ShutterManager.h"
#include "airport/wings/VIPController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/physics/Collider.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "tests/airport/support/FlightLevel.h"

namespace airport {
namespace {

// Builds a VIP queue on top of the flight level: one standing area and two bought shuttle stops
// under a single manager. Tests open doors by passing a contact collider to a stop, register VIPs
// with the manager, which puts them on stands, and then step the simulation until the manager
// sends them on to a stop's PassengerQueue. The level has to exist before anything else is made,
// and the stops are bought only after the finished queue object has been activated and stepped
// once.
class ShutterManagerTest : public test::FlightLevelTest {
 protected:
  void SetUp() override {
    MakeLevel();
    engine::World& w = level->world();
    test::CharacterWorld& cw = *level->loop.cw;
    // The list is copied, extended and set again as a whole, so the items the level already
    // registered stay in it.
    std::vector<ObjectPoolItem> items = cw.pool->Items();
    items.emplace_back(ObjectName::VIPHabibiPassenger, cw.vipTemplate, 0);
    cw.pool->SetItems(std::move(items));
    engine::Transform& root = cw.level->GetTransform();
    engine::GameObject& go = w.CreateGameObject("VIP-Queue", &root);
    // Stays inactive until the stands, the stops and the manager's standing area reference are
    // set, so nothing below it is activated half wired.
    go.SetActive(false);
    engine::GameObject& standing = w.CreateGameObject("VIP-Standing", &go.GetTransform());
    engine::GameObject& area = w.CreateGameObject("Area", &standing.GetTransform());
    std::vector<engine::Handle<StandingBehaviour>> stands;
    for (int i = 0; i < kStands; ++i) {
      engine::GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      s.GetTransform().SetPosition(engine::Vector3{2.5f + static_cast<float>(i), 0, 3.5f});
      stands.emplace_back(s.AddComponent<StandingBehaviour>());
    }
    area.AddComponent<StandingArea>().SetStands(std::move(stands));
    auto& standingManager = standing.AddComponent<StandingAreaManager>();
    stop1 = &MakeStop(go, "shuttle-1");
    stop2 = &MakeStop(go, "shuttle-2");
    manager = &go.AddComponent<ShutterManager>();
    manager->_standingAreaManager = standingManager;
    go.SetActive(true);
    level->sim().Step();
    // Pays for both stops. If a purchase fails, the assertion ends SetUp and the test body does
    // not run.
    AutoSaveManager::GainAndSave(100000);
    ASSERT_TRUE(test::LoopLevel::Buy(*stop1));
    ASSERT_TRUE(test::LoopLevel::Buy(*stop2));
    level->sim().RunFor(0.1);
  }

  // The contact colliders of the player and of a member of staff, away from every zone.
  engine::Collider& Contact(bool player) {
    // Tests hand the collider straight to TryOpenDoor, so no physical contact is needed; the
    // trigger component added below is what tells player from staff.
    engine::GameObject& go = level->world().CreateGameObject(player ? "PlayerContact" : "StaffContact");
    go.GetTransform().SetPosition(engine::Vector3{0, 500, 0});
    auto& collider = go.AddComponent<engine::BoxCollider>();
    if (player)
      go.AddComponent<PlayerTrigger>();
    else
      go.AddComponent<EmployeeTrigger>();
    return collider;
  }

  ShuttleController& MakeStop(engine::GameObject& parent, const std::string& id) {
    engine::World& w = level->world();
    engine::GameObject& go = w.CreateGameObject(id, &parent.GetTransform());
    // LoopLevel::Buy looks for the container on the stop's own object, so it cannot sit on a
    // child.
    go.AddComponent<BuildingContainer>();
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = id;
    info._buildingType = BuildingType::Shuttle;
    auto& stop = go.AddComponent<ShuttleController>();
    w.CreateGameObject("Vehicle", &go.GetTransform()).AddComponent<ShuttleBehaviour>();
    return stop;
  }

  PassengerController& Vip() { return level->loop.cw->SpawnPassenger(ObjectName::VIPPassenger); }
  // Compares addresses in the waiting list only; a VIP already boarding may have left it, so ask
  // right after the assignment.
  static bool Holds(const ShuttleController& stop, const PassengerController& p) {
    for (const auto& h : stop.PassengerQueue)
      if (h.Get() == &p) return true;
    return false;
  }

  // Also the limit the tests count against: a fourth waiting VIP finds no stand.
  static constexpr int kStands = 3;
  ShutterManager* manager = nullptr;
  ShuttleController* stop1 = nullptr;
  ShuttleController* stop2 = nullptr;
};

TEST_F(ShutterManagerTest, TwoOpenStopsGetOneVipEachInTheSameFrameTheStopThePlayerLoadsFirst) {
  stop1->TryOpenDoor(Contact(false));  // a driver at the first stop
  // The player opens the stop that was made and bought second, so serving stops in creation order
  // would give the first VIP to the wrong one.
  stop2->TryOpenDoor(Contact(true));   // the player at the second
  PassengerController& first = Vip();
  PassengerController& second = Vip();
  manager->RegisterPassenger(first);
  manager->RegisterPassenger(second);
  EXPECT_EQ(first.CurrentProcessStatus(), ProcessStatus::InStandingArea);
  // The wait ends on the first frame in which either stop has a VIP, so finding both filled right
  // afterwards shows that they were served in the same frame.
  ASSERT_TRUE(
      level->sim().RunUntil([&] { return !stop1->PassengerQueue.empty() || !stop2->PassengerQueue.empty(); }, 3));
  EXPECT_TRUE(Holds(*stop2, first)) << "the player's stop comes first";
  EXPECT_TRUE(Holds(*stop1, second)) << "in the same frame";
  level->sim().RunFor(0.5);
  // Each took its one VIP, queued or already boarding.
  EXPECT_EQ(stop1->PassengerQueue.size() + static_cast<std::size_t>(stop1->CurrentNumberOfPassengers()), 1u);
  EXPECT_EQ(stop2->PassengerQueue.size() + static_cast<std::size_t>(stop2->CurrentNumberOfPassengers()), 1u);
  for (const auto& [passenger, assigned] : manager->VIPPassengerAvailabilityDict()) EXPECT_TRUE(assigned);
}

struct ClosedStopCase {
  const char* name;
  bool doorOpen;
  bool busy;
  bool full;
};

class ShutterClosedStopTest : public ShutterManagerTest, public ::testing::WithParamInterface<ClosedStopCase> {};

TEST_P(ShutterClosedStopTest, AStopThatCannotLoadGetsNobody) {
  const ClosedStopCase& c = GetParam();
  if (c.doorOpen) stop1->TryOpenDoor(Contact(true));
  stop1->IsBusy = c.busy;
  // The same call with which FlightLevel::FillPlane fills a gate's plane.
  if (c.full) stop1->SaveLandingGateDatum(0, -1);
  // Three VIPs fill the three stands exactly, so a stop's empty queue cannot come from a lack of
  // waiting passengers.
  for (int i = 0; i < kStands; ++i) manager->RegisterPassenger(Vip());
  level->sim().RunFor(2);
  EXPECT_TRUE(stop1->PassengerQueue.empty());
  EXPECT_TRUE(stop2->PassengerQueue.empty()) << "its door is closed";
}

// "Busy" and "Full" keep the door open, so each shows that its own flag is enough to turn VIPs
// away.
INSTANTIATE_TEST_SUITE_P(Stops, ShutterClosedStopTest,
                         ::testing::Values(ClosedStopCase{"DoorClosed", false, false, false},
                                           ClosedStopCase{"Busy", true, true, false},
                                           ClosedStopCase{"Full", true, false, true}),
                         [](const ::testing::TestParamInfo<ClosedStopCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ShutterManagerTest, AFullStandingAreaSendsTheVipBackAndPausesVipGenerationUntilASlotFrees) {
  std::vector<PassengerController*> waiting;
  for (int i = 0; i < kStands; ++i) {
    waiting.push_back(&Vip());
    manager->RegisterPassenger(*waiting.back());
  }
  PassengerController& extra = Vip();
  manager->RegisterPassenger(extra);
  EXPECT_TRUE(test::CharacterWorld::InPool(extra));
  PassengerGenerator* generator = level->loop.cw->generator;
  EXPECT_TRUE(generator->IsVIPGenerationPaused());
  level->sim().RunFor(2);
  EXPECT_TRUE(generator->IsVIPGenerationPaused());
  // No door is open in this test, so no VIP leaves by shuttle and a stand has to be freed by hand.
  waiting.front()->FreeUpCurrentPlace();
  waiting.front()->SetProcessStatus(ProcessStatus::Outside);
  level->sim().RunFor(1.1);
  EXPECT_FALSE(generator->IsVIPGenerationPaused()) << "the poll sees the free slot within a second";
}

TEST_F(ShutterManagerTest, VipsComeWithTheChanceOfTheBoughtStopsOnceTheVipBuildingIsOpen) {
  ASSERT_TRUE(level->loop.BuyFirstStages());  // normal passengers flow, so the rolls come
  PassengerGenerator* generator = level->loop.cw->generator;
  generator->Start();  // the generator looks its VIP queue and building up when it starts
  generator->CalculateVipProbability();
  // Both stops are bought in SetUp, which gives 30 + 12 = 42.
  EXPECT_FLOAT_EQ(generator->TotalProbability(), 30 + 6 * 2);
  auto vipsGenerated = [&] { return static_cast<int>(manager->VIPPassengerAvailabilityDict().size()); };
  // At the level's default of 6 seconds between passengers, this leaves room for about ten.
  level->sim().RunFor(60);
  EXPECT_EQ(vipsGenerated(), 0) << "no VIP before the VIP building opens";

  PlayerData::Instance().ActivatedBuildings()->Set("vip.lot", true);  // bought in an earlier run
  engine::GameObject& lot = level->world().CreateGameObject("vip.lot", &manager->GetTransform());
  lot.SetActive(false);
  lot.AddComponent<BuildingContainer>();
  lot.AddComponent<BuildingInformation>()._id = "vip.lot";
  lot.AddComponent<VIPController>();
  lot.SetActive(true);
  // Has to come after the lot is recorded as bought and activated, because the generator looks the
  // building up only when it starts.
  generator->Start();
  level->sim().RunFor(120);
  EXPECT_GT(vipsGenerated(), 0);
  // The stops' doors stay closed, so generated VIPs remain on the stands and their number cannot
  // pass three.
  EXPECT_LE(vipsGenerated(), kStands);
  for (const auto& [passenger, assigned] : manager->VIPPassengerAvailabilityDict())
    EXPECT_TRUE(passenger.Get()->IsVIP());
}

}  // namespace
}  // namespace airport
