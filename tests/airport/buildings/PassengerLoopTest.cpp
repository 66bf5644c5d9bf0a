// The passenger loop on a code-made airport: generation, check-in, security and the gate with
// their queues, piles and saved state; the pipeline's diversion bands and the opened share.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "engine/anim/ParticleSystem.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/airport/support/QueueMembers.h"
#include "tests/economy/support/EconomyTest.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

/// The loop level on the economy fixture's store (restarts included).
class PassengerLoopTest : public test::EconomyTest {
 protected:
  // Every test begins with the default level. A test that needs another one resets `level` and
  // calls MakeLevel again with its changes.
  void SetUp() override { MakeLevel(); }
  void TearDown() override { level.reset(); }

  // Builds the level on the fixture's store and refreshes the short pointers to its buildings. It
  // can be called again after a reset, which is how the tests imitate a restart; pointers kept
  // from the earlier level are invalid from then on.
  void MakeLevel(const std::function<void(test::LoopLevelDef&)>& adjust = {}) {
    // Routines run on the level's world: the store's world hands its routine worker over.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    test::LoopLevelDef def;
    def.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    // Called when bindStore is already set and the level is not yet built, so a test can wrap the
    // store binding as well as change the other settings.
    if (adjust) adjust(def);
    level = std::make_unique<test::LoopLevel>(def);
    // Plain pointers into the level, which owns the objects; they are good until `level` is reset.
    cw = level->cw.get();
    desk1 = level->desk1;
    desk2 = level->desk2;
    lane = level->lane;
    gate = level->gate;
  }
  static bool Buy(BuildingControllerBase& b) { return test::LoopLevel::Buy(b); }
  void BuyFirstStages() { ASSERT_TRUE(level->BuyFirstStages()); }

  std::unique_ptr<test::LoopLevel> level;
  test::CharacterWorld* cw = nullptr;
  CheckInController* desk1 = nullptr;
  CheckInController* desk2 = nullptr;
  SecurityController* lane = nullptr;
  GateController* gate = nullptr;
};

TEST_F(PassengerLoopTest, TwoMinutesOfPlayServeTheStagesInTurnAndFillThePlane) {
  BuyFirstStages();
  // Declared before the connection that writes to it. Locals are destroyed in reverse order, so
  // the connection ends first and cannot write to a dead vector.
  std::vector<double> generatedAt;
  engine::ScopedConnection generated =
      PassengerGenerator::PassengerGenerated.Add(*cw->level, [&] { generatedAt.push_back(cw->world().Time().time); });
  std::map<BuildingType, std::vector<double>> servedAt;
  engine::ScopedConnection served = QuestPropagation::PassengerProgressPropagation.Add(
      *cw->level, [&](BuildingType type) { servedAt[type].push_back(cw->world().Time().time); });
  int doorOpened = 0;
  engine::ScopedConnection door = GateController::PilotDoorOpened.Add(*cw->level, [&](GateController& g) {
    EXPECT_EQ(&g, gate);
    ++doorOpened;
  });

  cw->sim().RunFor(120);

  ASSERT_GE(generatedAt.size(), 19u);
  // The gap is 6 s plus one frame of 1/60 s, about 6.017 s, and the tolerance of 0.02 is little
  // more than another frame.
  for (std::size_t i = 1; i < generatedAt.size(); ++i)
    EXPECT_NEAR(generatedAt[i] - generatedAt[i - 1], 6.0 + 1.0 / 60, 0.02) << "passenger " << i;
  const auto& lanes = servedAt[BuildingType::SecurityBuilding];
  ASSERT_GE(lanes.size(), 8u);
  // One second of rest and half a second of waiting make 1.5 s; 0.02 allows for a frame's
  // rounding.
  for (std::size_t i = 1; i < lanes.size(); ++i)
    EXPECT_GE(lanes[i] - lanes[i - 1], 1.5 - 0.02) << "the lane rests 1 s after its 0.5 s wait";
  EXPECT_EQ(servedAt[BuildingType::LandingGateBuilding].size(), 8u) << "the first flight's quota";
  EXPECT_EQ(doorOpened, 1);
  EXPECT_TRUE(gate->IsReadyForLanding());
  // A code-made gate may come without a pilot door zone. If it has one, it must be showing.
  EXPECT_TRUE(gate->PilotDoorActivationZone() == nullptr || gate->PilotDoorActivationZone()->ActiveSelf());
  EXPECT_TRUE(servedAt[BuildingType::CheckInBuilding].size() >= lanes.size());
  EXPECT_EQ(test::QueueMembers(*desk2->GetQueueManager()), 0) << "a closed desk takes nobody";

  cw->sim().RunFor(2);  // the last pieces land
  // Two pieces for each passenger served at the desk. The same rate gives the gate 2 x 8 = 16.
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(),
            2 * static_cast<int>(servedAt[BuildingType::CheckInBuilding].size()));
  EXPECT_EQ(lane->GetCollectibleBulkBehaviour()->AmountToSave(), 2 * static_cast<int>(lanes.size()));
  EXPECT_EQ(gate->GetCollectibleBulkBehaviour()->AmountToSave(), 16);
}

TEST_F(PassengerLoopTest, ASecondDeskRaisesTheLevelReportsItAndTakesPassengers) {
  BuyFirstStages();
  cw->sim().RunFor(10);
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  std::vector<std::string> reports;
  engine::ScopedConnection sent = QorAnalyticsController::ReportSent.Add(
      *cw->level, [&](const std::string& name, std::optional<float>, const AnalyticsParameters& p) {
        reports.push_back(name + ":" + p.at("BuildingType").get<std::string>() + ":" +
                          p.at("ActivatedBuildingCount").get<std::string>());
      });
  // Without a worker the first desk stops serving. Its queue then fills, and newcomers have to be
  // sent to the second desk.
  desk1->IsPlayerOnProcessing = false;  // the first desk's queue fills up
  desk2->OnCharacterEnterForProcess(true);
  ASSERT_TRUE(Buy(*desk2));
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  // Desk, lane and gate are open already, so the second desk is the fourth building in the report.
  EXPECT_EQ(reports, (std::vector<std::string>{"ActivatedBuilding:CheckInBuilding:4"}));
  EXPECT_FALSE(Buy(*desk2)) << "an open desk is not bought twice";
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  // No fixed moment is asked for, only that somebody stands at the head of the new queue within 40
  // s.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return desk2->GetQueueManager()->IsFirstIndexOccupied(); }, 40));
}

TEST_F(PassengerLoopTest, ABuyAtTheHighestPlayerLevelKeepsIt) {
  // Each purchase normally adds 1 to the level, which would overflow here; three purchases follow
  // and the level has to stay at the maximum.
  PlayerData::Instance().SetPlayerLevel(INT32_MAX);
  BuyFirstStages();
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), INT32_MAX);
}

// The desk waits for its worker, then for room at security: a passenger served while security's
// hall is full goes on when a stand frees, even after the player walked off the desk.
TEST_F(PassengerLoopTest, AServedPassengerHeldByAFullNextStageGoesOnWhenAStandFreesWithoutItsWorker) {
  BuyFirstStages();
  StandingArea& hall = *level->security->GetStandingAreaManager()->StandingAreas().front().Get();
  // Marks every stand of the first security hall as taken, so that nobody can be sent on from the
  // desk.
  for (int i = 0; i < hall.Capacity; ++i) hall.ToggleAvailability(i, false);
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] {
        const PassengerController* p = desk1->CurrentProcessingPassenger;
        return p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InProcess;
      },
      40));
  // Remembered by address, to tell later whether the same passenger is still at the desk.
  PassengerController* served = desk1->CurrentProcessingPassenger;
  cw->sim().RunFor(2);
  EXPECT_EQ(desk1->CurrentProcessingPassenger, served) << "served and held at the desk";
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(), 0) << "its tickets wait until it can go on";
  // The service is already done at this point, so losing the worker must not keep the passenger
  // back.
  desk1->IsPlayerOnProcessing = false;  // the player walks off
  cw->sim().RunFor(1);
  // One free stand is enough, and the passenger has to leave the desk within a second of it.
  hall.ToggleAvailability(0, true);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return desk1->CurrentProcessingPassenger != served; }, 1));
  // The two tickets withheld until now arrive together with the passenger's departure.
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(), 2);
  EXPECT_EQ(served->currentStage(), StageType::Security);
}

TEST_F(PassengerLoopTest, ABuyThatCannotBePaidOpensNothing) {
  ASSERT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  // A free building could be bought with an empty balance, so the price is checked before the
  // refusal is.
  ASSERT_GT(desk1->GetBuildingInformation()->RemainCost(), 0);
  EXPECT_FALSE(Buy(*desk1));
  EXPECT_FALSE(desk1->IsActivated);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel);
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 0);
}

TEST_F(PassengerLoopTest, ARestartRestoresTheBoughtBuildingsAndTheGatesBoardingCount) {
  BuyFirstStages();
  // At least two of the eight have boarded by then, so a restored count cannot be mistaken for
  // that of a new gate.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return gate->CurrentNumberOfPassenger() <= 6; }, 120));
  const std::int32_t left = gate->CurrentNumberOfPassenger();
  cw->sim().RunFor(1.2);  // the auto-save's pass
  // The order matters: save first, then take the level down, then end the run, and build the new
  // level from what was stored.
  SavePass();
  level.reset();
  Kill();
  MakeLevel();
  EXPECT_TRUE(desk1->IsActivated);
  EXPECT_TRUE(lane->IsActivated);
  EXPECT_TRUE(gate->IsActivated);
  EXPECT_FALSE(desk2->IsActivated);
  EXPECT_EQ(gate->Quota(), 8);
  EXPECT_GE(gate->CurrentNumberOfPassenger(), left - 1) << "at most one more boarded within the last second";
  EXPECT_LE(gate->CurrentNumberOfPassenger(), left);
  // Desk, lane and gate are counted again from the save; the second desk was never bought.
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 3);
}

// Three rules kept beyond the buildings' plain loops, each a mend of a way the game would stall.

// A gate whose wait ended with nobody working it boards the passenger as soon as the player comes
// back: an unstaffed gate never waits for an employee only.
TEST_F(PassengerLoopTest, AGatePassengerWhoseWaitEndedBoardsWhenThePlayerComesBack) {
  // With the employee away and the player never put to work here, the passenger's wait ends with
  // nobody to board it.
  gate->IsEmployeeReadyForWork = false;  // its employee is not at the gate
  BuyFirstStages();
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] {
        const PassengerController* p = gate->CurrentProcessingPassenger;
        return p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InProcess;
      },
      90));
  // Taken while the passenger is being processed, before it has boarded; the later checks measure
  // against this number.
  const std::int32_t toBoard = gate->CurrentNumberOfPassenger();
  cw->sim().RunFor(2);
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), toBoard) << "held after its wait, with nobody at the gate";
  gate->IsPlayerOnProcessing = true;
  // Half a second is allowed: the wait is over already and must not start again when the player
  // returns.
  EXPECT_TRUE(cw->sim().RunUntil([&] { return gate->CurrentNumberOfPassenger() == toBoard - 1; }, 0.5));
}

// A bought building with no model to pop shows its working ring at once (one with a model when the
// pop ends), so it can be worked; a storage shelf has no model.
TEST_F(PassengerLoopTest, ABoughtBuildingWithoutAModelShowsItsWorkingRingAtOnce) {
  auto ringOf = [&](BuildingControllerBase& b) -> engine::GameObject& {
    engine::GameObject& ring = cw->world().CreateGameObject("Ring", &b.GetTransform());
    ring.AddComponent<WorkingCircleBehaviour>();
    return ring;
  };
  // Both rings are made before the purchases, so each building has its ring when it opens.
  engine::GameObject& plain = ringOf(*desk1);
  engine::GameObject& popping = ringOf(*desk2);
  // The model on the second desk is the one difference between the two cases.
  desk2->_activatedModel = cw->world().CreateGameObject("Model", &desk2->GetTransform());
  BuyFirstStages();
  // Checked without running time, which is what makes it "at once".
  EXPECT_TRUE(plain.ActiveSelf());
  ASSERT_TRUE(Buy(*desk2));
  EXPECT_FALSE(popping.ActiveSelf()) << "hidden while the model pops";
  cw->sim().RunFor(1.0);
  EXPECT_TRUE(popping.ActiveSelf());
}

// A saved gate record with a quota below 0 (a damaged save) makes the gate start as a new one.
TEST_F(PassengerLoopTest, ASavedGateRecordWithAQuotaBelowZeroStartsANewGateOfEight) {
  BuyFirstStages();
  const auto records = PlayerData::Instance().LandingGateData();
  // The record written by the purchase is removed first, so the damaged one is the only record the
  // gate can find.
  records->Clear();
  records->Add(LandingGateData{"gate-1", -3, -3});
  SavePass();
  level.reset();
  Kill();
  MakeLevel();
  // The purchase survives: a damaged boarding record costs the gate its count, not its open state.
  EXPECT_TRUE(gate->IsActivated);
  EXPECT_EQ(gate->Quota(), 8);
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), 8);
  EXPECT_TRUE(cw->sim().Logged(engine::LogType::Warning, "'gate-1': saved boarding record out of range"));
}

TEST_F(PassengerLoopTest, EachBoardedPassengerLeavesInAPoofTwoUnitsAboveItThatFreesItself) {
  BuyFirstStages();
  // Stops at the first poof, so the checks that follow concern the first passenger to board.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return cw->ActiveCopies(ObjectName::PassengerPoofParticle) > 0; }, 120));
  const engine::Vector3 end = gate->EndPoint();
  const engine::GameObject* poof = nullptr;
  for (const auto& item : cw->pool->Items())
    if (item.ObjectName() == ObjectName::PassengerPoofParticle)
      for (const auto& copy : item.PooledObjects)
        if (copy && copy->ActiveSelf()) poof = copy.Get();
  // An active copy was just counted, so the search through the pool must have found one.
  ASSERT_NE(poof, nullptr);
  EXPECT_LT(engine::Vector3::Distance(poof->GetTransform().Position(), end + engine::Vector3{0, 2, 0}), 0.5f)
      << "over the passenger that reached the gate's end point";
  // The first of eight has boarded, which leaves 7.
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), 7);
  const auto* particle = poof->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(particle->IsPlaying());
  // Kept to show later that this very copy was played again.
  const int plays = particle->PlayCount();
  // From 7 to 5 means two more passengers, and with them two more poofs.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return gate->CurrentNumberOfPassenger() == 5; }, 60));
  // Lets the last poof run out before active copies are counted.
  cw->sim().RunFor(1.5);
  EXPECT_EQ(cw->ActiveCopies(ObjectName::PassengerPoofParticle), 0) << "each poof frees itself when it ends";
  EXPECT_GT(particle->PlayCount(), plays) << "and the pool spawns the same copy again";
}

/// The gate's baggage parts before and after it is bought, with baggage carrying on or off.
struct GateBaggageCase {
  const char* remote;
  // What the gate should show before and after the purchase. With carrying on, buying hides the
  // locked meshes and shows the pallets; with it off, the meshes stay visible and the pallets stay
  // hidden throughout.
  bool carrying, meshesBeforeBuy, palletsBeforeBuy, meshesAfterBuy, palletsAfterBuy;
};

class GateBaggageTest : public PassengerLoopTest, public ::testing::WithParamInterface<GateBaggageCase> {};

TEST_P(GateBaggageTest, AClosedGateShowsItsLockedMeshesAndAnOpenOneItsPalletsOnlyWithBaggageCarryingOn) {
  const GateBaggageCase& c = GetParam();
  // SetUp has already built a default level, which must go before one with other settings is made.
  level.reset();
  engine::MeshRenderer* mesh = nullptr;
  engine::GameObject* pallet = nullptr;
  engine::GameObject* door = nullptr;
  MakeLevel([&](test::LoopLevelDef& def) {
    // The present binding is copied into the lambda before being replaced; calling def.bindStore
    // from inside would call the lambda itself. The settings are delivered after it, once the
    // store is in place.
    def.bindStore = [this, bind = def.bindStore, remote = std::string(c.remote)] {
      bind();
      DeliverRemote(remote);
    };
    // Capturing by reference works because the hook runs while MakeLevel builds the level, when
    // these locals still exist.
    def.addUnderPipeline = [&](test::LoopLevel& l, engine::GameObject&) {
      engine::World& w = l.cw->world();
      GateController& g = *l.gate;
      mesh = &w.CreateGameObject("Locked baggage", &g.GetTransform()).AddComponent<engine::MeshRenderer>();
      pallet = &w.CreateGameObject("Pallet", &g.GetTransform());
      pallet->SetActive(false);
      door = &w.CreateGameObject("Invisible door", &l.cw->level->GetTransform());
      // A world position away from the gate's own origin, so a reparenting that failed to keep the
      // place would be noticed.
      door->GetTransform().SetPosition(engine::Vector3{4, 0, 30});
      g._unclockableMeshs = {mesh};
      g._baggagePalets = {pallet};
      g._invisibleDoor = door;
    };
  });
  EXPECT_EQ(gate->InitialActivated(), c.carrying);
  EXPECT_EQ(mesh->IsEnabled(), c.meshesBeforeBuy);
  EXPECT_EQ(pallet->ActiveSelf(), c.palletsBeforeBuy);
  EXPECT_EQ(door->GetTransform().Parent(), &gate->GetTransform()) << "put under the gate in use";
  EXPECT_EQ(door->GetTransform().Position(), (engine::Vector3{4, 0, 30})) << "where it stood";
  BuyFirstStages();
  EXPECT_EQ(mesh->IsEnabled(), c.meshesAfterBuy);
  EXPECT_EQ(pallet->ActiveSelf(), c.palletsAfterBuy);
}

INSTANTIATE_TEST_SUITE_P(Carrying, GateBaggageTest,
                         ::testing::Values(GateBaggageCase{R"({"baggageCarryEnabled": true})", true, true, false, false,
                                                           true},
                                           GateBaggageCase{"{}", false, true, false, true, false}),
                         [](const ::testing::TestParamInfo<GateBaggageCase>& param) {
                           return std::string(param.param.carrying ? "On" : "Off");
                         });

class DeskTutorialShotTest : public PassengerLoopTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(DeskTutorialShotTest, TheTutorialCameraFilmsADesksFirstPassengerOnceUpToStepThree) {
  const std::int32_t step = GetParam();
  level.reset();
  MakeLevel([step](test::LoopLevelDef& def) { def.tutorialStep = step; });
  auto& camera = cw->world().CreateGameObject("Camera rig", &cw->level->GetTransform()).AddComponent<CameraManager>();
  cw->sim().RunFor(2.5);  // shots are allowed 2 s after the rig starts
  BuyFirstStages();
  std::vector<engine::Transform*> filmed;
  std::vector<engine::Transform*> served;
  engine::ScopedConnection counted =
      QuestPropagation::PassengerProgressPropagation.Add(*cw->level, [&](BuildingType type) {
        // The passenger is read while the signal is being raised, when it is still the desk's
        // current one. The type check keeps the lane's and gate's signals out.
        if (type == BuildingType::CheckInBuilding && desk1->CurrentProcessingPassenger != nullptr)
          served.push_back(&desk1->CurrentProcessingPassenger->GetTransform());
      });
  // Stepped frame by frame, since a shot that begins and ends between two coarser samples would be
  // missed.
  for (double t = 0; t < 60; t += 1.0 / 60) {
    cw->sim().Step();
    engine::Transform* target = camera.TutorialTarget();
    // A target is added when it differs from the last one, so a shot lasting many frames counts
    // once, while a later shot of another passenger would add a second entry.
    if (target != nullptr && (filmed.empty() || filmed.back() != target)) filmed.push_back(target);
  }
  ASSERT_GE(served.size(), 3u);
  if (step <= CheckInController::FollowTutorialLastStep) {
    ASSERT_EQ(filmed.size(), 1u) << "once per desk";
    EXPECT_EQ(filmed.front(), served.front()) << "its first served passenger";
    EXPECT_TRUE(desk1->HasFollowTutorialEnded());
  } else {
    EXPECT_TRUE(filmed.empty());
    EXPECT_FALSE(desk1->HasFollowTutorialEnded());
  }
}

// Step 3 is the last with the shot and step 4 the first without it.
INSTANTIATE_TEST_SUITE_P(TutorialSteps, DeskTutorialShotTest, ::testing::Values(3, 4));

TEST(PipelineRules, ARollExactlyOnABoundDivertsNowhere) {
  struct Case {
    StageType stage;
    float r;
    Diversion expected;
  };
  // The bounds belong to no band. At check-in 0.01 leads to the restaurant and 40.5 to the vending
  // machine, while 0, 40 and 55 lead nowhere. Security behaves alike at 0, 25, 50 and 80, and the
  // gate's case expects no diversion.
  const Case cases[] = {
      {StageType::CheckIn, 0.0f, Diversion::None},   {StageType::CheckIn, 0.01f, Diversion::Restaurant},
      {StageType::CheckIn, 40.0f, Diversion::None},  {StageType::CheckIn, 40.5f, Diversion::VendingMachine},
      {StageType::CheckIn, 55.0f, Diversion::None},  {StageType::CheckIn, 100.0f, Diversion::None},
      {StageType::Security, 0.0f, Diversion::None},  {StageType::Security, 24.9f, Diversion::FreeShop},
      {StageType::Security, 25.0f, Diversion::None}, {StageType::Security, 30.0f, Diversion::ClothingStore},
      {StageType::Security, 50.0f, Diversion::None}, {StageType::Security, 79.9f, Diversion::VendingMachine},
      {StageType::Security, 80.0f, Diversion::None}, {StageType::LandingGate, 10.0f, Diversion::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PipelineManager::DiversionFor(c.stage, c.r), c.expected) << static_cast<int>(c.stage) << " r=" << c.r;
}

TEST(PipelineRules, TheOpenedShareIsComparedExactlyAndIsNeverAboveWithNothingCounted) {
  struct Case {
    int opened, total, threshold;
    bool above;
  };
  // The share must be strictly greater: 12 of 20 is exactly 60 percent and fails, 13 of 20 is 65
  // and passes. 7 of 10 against 70 would expose a rounding error, and a total of 0 gives false
  // with no division by zero, even with 5 opened.
  const Case cases[] = {{12, 20, 60, false}, {13, 20, 60, true}, {0, 0, 0, false},  {5, 0, 70, false},
                        {7, 10, 70, false},  {8, 10, 70, true},  {1, 1, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PipelineManager::IsAboveThreshold(c.opened, c.total, c.threshold), c.above)
        << c.opened << "/" << c.total << " against " << c.threshold;
}

}  // namespace
}  // namespace airport
