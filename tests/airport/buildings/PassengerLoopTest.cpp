// The passenger loop on a code-made airport: generation, check-in, security and the gate with
// their queues, piles and saved state; the pipeline's diversion bands and the opened share.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/stages/StandingArea.h"
#include "airport/stages/StandingAreaManager.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/airport/support/QueueMembers.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

/// The loop level on the economy fixture's store (restarts included).
class PassengerLoopTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  void TearDown() override { level.reset(); }

  void MakeLevel() {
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
    level = std::make_unique<test::LoopLevel>(def);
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
  for (std::size_t i = 1; i < generatedAt.size(); ++i)
    EXPECT_NEAR(generatedAt[i] - generatedAt[i - 1], 6.0 + 1.0 / 60, 0.02) << "passenger " << i;
  const auto& lanes = servedAt[BuildingType::SecurityBuilding];
  ASSERT_GE(lanes.size(), 8u);
  for (std::size_t i = 1; i < lanes.size(); ++i)
    EXPECT_GE(lanes[i] - lanes[i - 1], 1.5 - 0.02) << "the lane rests 1 s after its 0.5 s wait";
  EXPECT_EQ(servedAt[BuildingType::LandingGateBuilding].size(), 8u) << "the first flight's quota";
  EXPECT_EQ(doorOpened, 1);
  EXPECT_TRUE(gate->IsReadyForLanding());
  EXPECT_TRUE(gate->PilotDoorActivationZone() == nullptr || gate->PilotDoorActivationZone()->ActiveSelf());
  EXPECT_TRUE(servedAt[BuildingType::CheckInBuilding].size() >= lanes.size());
  EXPECT_EQ(test::QueueMembers(*desk2->GetQueueManager()), 0) << "a closed desk takes nobody";

  cw->sim().RunFor(2);  // the last pieces land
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
  desk1->IsPlayerOnProcessing = false;  // the first desk's queue fills up
  desk2->OnCharacterEnterForProcess(true);
  ASSERT_TRUE(Buy(*desk2));
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"ActivatedBuilding:CheckInBuilding:4"}));
  EXPECT_FALSE(Buy(*desk2)) << "an open desk is not bought twice";
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return desk2->GetQueueManager()->IsFirstIndexOccupied(); }, 40));
}

TEST_F(PassengerLoopTest, ABuyAtTheHighestPlayerLevelKeepsIt) {
  PlayerData::Instance().SetPlayerLevel(INT32_MAX);
  BuyFirstStages();
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), INT32_MAX);
}

// The desk waits for its worker, then for room at security: a passenger served while security's
// hall is full goes on when a stand frees, even after the player walked off the desk.
TEST_F(PassengerLoopTest, AServedPassengerHeldByAFullNextStageGoesOnWhenAStandFreesWithoutItsWorker) {
  BuyFirstStages();
  StandingArea& hall = *level->security->GetStandingAreaManager()->StandingAreas().front().Get();
  for (int i = 0; i < hall.Capacity; ++i) hall.ToggleAvailability(i, false);
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] {
        const PassengerController* p = desk1->CurrentProcessingPassenger;
        return p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InProcess;
      },
      40));
  PassengerController* served = desk1->CurrentProcessingPassenger;
  cw->sim().RunFor(2);
  EXPECT_EQ(desk1->CurrentProcessingPassenger, served) << "served and held at the desk";
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(), 0) << "its tickets wait until it can go on";
  desk1->IsPlayerOnProcessing = false;  // the player walks off
  cw->sim().RunFor(1);
  hall.ToggleAvailability(0, true);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return desk1->CurrentProcessingPassenger != served; }, 1));
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(), 2);
  EXPECT_EQ(served->currentStage(), StageType::Security);
}

TEST_F(PassengerLoopTest, ABuyThatCannotBePaidOpensNothing) {
  ASSERT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  ASSERT_GT(desk1->GetBuildingInformation()->RemainCost(), 0);
  EXPECT_FALSE(Buy(*desk1));
  EXPECT_FALSE(desk1->IsActivated);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel);
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 0);
}

TEST_F(PassengerLoopTest, ARestartRestoresTheBoughtBuildingsAndTheGatesBoardingCount) {
  BuyFirstStages();
  ASSERT_TRUE(cw->sim().RunUntil([&] { return gate->CurrentNumberOfPassenger() <= 6; }, 120));
  const std::int32_t left = gate->CurrentNumberOfPassenger();
  cw->sim().RunFor(1.2);  // the auto-save's pass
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
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 3);
}

// Three rules kept beyond the buildings' plain loops, each a mend of a way the game would stall.

// A gate whose wait ended with nobody working it boards the passenger as soon as the player comes
// back: an unstaffed gate never waits for an employee only.
TEST_F(PassengerLoopTest, AGatePassengerWhoseWaitEndedBoardsWhenThePlayerComesBack) {
  gate->IsEmployeeReadyForWork = false;  // its employee is not at the gate
  BuyFirstStages();
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] {
        const PassengerController* p = gate->CurrentProcessingPassenger;
        return p != nullptr && p->CurrentProcessStatus() == ProcessStatus::InProcess;
      },
      90));
  const std::int32_t toBoard = gate->CurrentNumberOfPassenger();
  cw->sim().RunFor(2);
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), toBoard) << "held after its wait, with nobody at the gate";
  gate->IsPlayerOnProcessing = true;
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
  engine::GameObject& plain = ringOf(*desk1);
  engine::GameObject& popping = ringOf(*desk2);
  desk2->_activatedModel = cw->world().CreateGameObject("Model", &desk2->GetTransform());
  BuyFirstStages();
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
  records->Clear();
  records->Add(LandingGateData{"gate-1", -3, -3});
  SavePass();
  level.reset();
  Kill();
  MakeLevel();
  EXPECT_TRUE(gate->IsActivated);
  EXPECT_EQ(gate->Quota(), 8);
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), 8);
  EXPECT_TRUE(cw->sim().Logged(engine::LogType::Warning, "'gate-1': saved boarding record out of range"));
}

TEST(PipelineRules, ARollExactlyOnABoundDivertsNowhere) {
  struct Case {
    StageType stage;
    float r;
    Diversion expected;
  };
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
  const Case cases[] = {{12, 20, 60, false}, {13, 20, 60, true}, {0, 0, 0, false},  {5, 0, 70, false},
                        {7, 10, 70, false},  {8, 10, 70, true},  {1, 1, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PipelineManager::IsAboveThreshold(c.opened, c.total, c.threshold), c.above)
        << c.opened << "/" << c.total << " against " << c.threshold;
}

}  // namespace
}  // namespace airport
