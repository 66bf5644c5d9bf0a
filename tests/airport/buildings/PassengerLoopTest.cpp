// The passenger loop on a code-made airport: generation, check-in, security and the gate with
// their queues, piles and saved state; the pipeline's diversion bands and the opened share.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/CheckInController.h"
#include "airport/buildings/GateController.h"
#include "airport/buildings/StageWorker.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/render/LineRenderer.h"
#include "foundation/routines/CoroutineWorker.h"
#include "engine/render/MeshRenderer.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/characters/support/CharacterWorld.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::Vector3;

/// A member of staff that is always awake and never boosted.
struct AwakeWorker final : StageWorker {
  [[nodiscard]] bool IsFatigued() const override { return false; }
  [[nodiscard]] bool IsBoosted() const override { return false; }
  [[nodiscard]] const UpgradeController* FindRelatedUpgrade() override { return nullptr; }
};

/// One airport: check-in (two desks), security (one lane) and one gate, each stage with a
/// standing area; a pipeline over the three managers; the balance and the collect manager.
class PassengerLoopTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  void TearDown() override { cw.reset(); }

  void MakeLevel() {
    PlayerData::Instance().SetTutorialStep(20);
    PlayerData::Instance().SetTraversibleBitMask(1);
    // Routines run on the level's world: the store's world hands its routine worker over.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    test::CharacterWorldDef def;
    def.gridWidth = 30;
    def.gridDepth = 32;
    cw = std::make_unique<test::CharacterWorld>(def);
    engine::World& w = cw->world();
    engine::GameObject& ticket = w.CreateTemplate("Ticket");
    ticket.AddComponent<TicketCollectibleBehaviour>();
    std::vector<ObjectPoolItem> items = cw->pool->Items();
    items.emplace_back(ObjectName::TicketWithData, &ticket, 0);
    cw->pool->SetItems(std::move(items));
    engine::Transform& root = cw->level->GetTransform();
    w.CreateGameObject("Collect", &root).AddComponent<CollectibleManager>();
    w.CreateGameObject("AutoSave", &root).AddComponent<AutoSaveManager>();
    GameObject& pipelineObject = w.CreateGameObject("Pipeline", &root);
    pipelineObject.SetActive(false);
    checkIn = &MakeStage<CheckInManager>(pipelineObject, StageType::CheckIn, 4.0f);
    desk1 = &MakeBuilding<CheckInController>(*checkIn, "desk-1", BuildingType::CheckInBuilding, 1, 4.0f, 10.0f);
    desk2 = &MakeBuilding<CheckInController>(*checkIn, "desk-2", BuildingType::CheckInBuilding, 2, 8.0f, 10.0f);
    security = &MakeStage<SecurityManager>(pipelineObject, StageType::Security, 13.0f);
    lane = &MakeBuilding<SecurityController>(*security, "lane-1", BuildingType::SecurityBuilding, 1, 4.0f, 18.0f);
    gates = &MakeStage<GateManager>(pipelineObject, StageType::LandingGate, 21.0f);
    gate = &MakeBuilding<GateController>(*gates, "gate-1", BuildingType::LandingGateBuilding, 1, 4.0f, 27.0f);
    GameObject& end = w.CreateGameObject("End", &gate->GetTransform());
    end.GetTransform().SetPosition(Vector3{20.5f, 0, 29.5f});
    gate->_endPoint = end;
    pipeline = &pipelineObject.AddComponent<PipelineManager>();
    pipelineObject.SetActive(true);
    cw->sim().RunFor(0.3);
    cw->generator->StartGeneration();  // the generator started before the stages were made
    lane->AssignEmployee(&laneWorker);
    lane->IsEmployeeReadyForWork = true;
    gate->AssignEmployee(&gateWorker);
    gate->IsEmployeeReadyForWork = true;
    desk1->OnCharacterEnterForProcess(true);  // the stand-in player on the desk's work spot
  }

  template <class Manager>
  Manager& MakeStage(GameObject& parent, StageType stage, float standingZ) {
    engine::World& w = cw->world();
    GameObject& go = w.CreateGameObject(std::string(Manager::kTypeName), &parent.GetTransform());
    go.SetActive(false);
    GameObject& standing = w.CreateGameObject("Standing", &go.GetTransform());
    GameObject& area = w.CreateGameObject("Area", &standing.GetTransform());
    std::vector<engine::Handle<StandingBehaviour>> stands;
    for (int i = 0; i < 6; ++i) {
      GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      s.GetTransform().SetPosition(Vector3{12.5f + static_cast<float>(i), 0, standingZ + 0.5f});
      stands.emplace_back(s.AddComponent<StandingBehaviour>());
    }
    area.AddComponent<StandingArea>().SetStands(std::move(stands));
    auto& standingManager = standing.AddComponent<StandingAreaManager>();
    auto& waiting = w.CreateGameObject("Waiting", &go.GetTransform()).AddComponent<WaitingAreaManager>();
    auto& manager = go.AddComponent<Manager>();
    manager._stageType = stage;
    manager._standingAreaManager = standingManager;
    manager._waitingAreaManager = waiting;
    go.SetActive(true);
    return manager;
  }

  template <class Building>
  Building& MakeBuilding(BuildingManager& manager, const std::string& id, BuildingType type, int order, float x, float queueZ) {
    engine::World& w = cw->world();
    GameObject& go = w.CreateGameObject(id, &manager.GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(Vector3{x + 0.5f, 0, queueZ + 1.5f});
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = id;
    info._buildingType = type;
    info._buildingOrder = order;
    GameObject& queueObject = w.CreateGameObject("Queue", &go.GetTransform());
    queueObject.GetTransform().SetPosition(Vector3{x + 0.5f, 0, queueZ + 0.5f});
    queueObject.AddComponent<engine::LineRenderer>();
    queueObject.AddComponent<LinePointHandler>();
    queueObject.AddComponent<QueueManager>().Capacity = 3;
    GameObject& pileObject = w.CreateGameObject("Pile", &go.GetTransform());
    pileObject.GetTransform().SetPosition(Vector3{x + 2.5f, 0, queueZ + 1.5f});
    GameObject& base = w.CreateGameObject("Base", &pileObject.GetTransform());
    auto& pile = pileObject.AddComponent<CollectibleBulkBehaviour>();
    pile._collectibleBasePoints.emplace_back(base.AddComponent<engine::MeshRenderer>());
    pile._id = "pile-" + id;
    pile._collectibleType = CollectibleType::Ticket;
    pile._maxCollectibleCount = 170;
    auto& building = go.AddComponent<Building>();
    building.collectibleBulkBehaviour = pile;
    go.AddComponent<BuildingContainer>();
    go.SetActive(true);
    return building;
  }

  static bool Buy(BuildingControllerBase& b) { return b.GetGameObject().GetComponent<BuildingContainer>()->TryBuy(); }
  void BuyFirstStages() {
    AutoSaveManager::GainAndSave(1'000'000);
    ASSERT_TRUE(Buy(*desk1));
    ASSERT_TRUE(Buy(*lane));
    ASSERT_TRUE(Buy(*gate));
  }

  AwakeWorker laneWorker;
  AwakeWorker gateWorker;
  std::unique_ptr<test::CharacterWorld> cw;
  CheckInManager* checkIn = nullptr;
  SecurityManager* security = nullptr;
  GateManager* gates = nullptr;
  PipelineManager* pipeline = nullptr;
  CheckInController* desk1 = nullptr;
  CheckInController* desk2 = nullptr;
  SecurityController* lane = nullptr;
  GateController* gate = nullptr;
};

TEST_F(PassengerLoopTest, TwoMinutesOfPlayServeTheStagesInTurnAndFillThePlane) {
  BuyFirstStages();
  std::vector<double> generatedAt;
  auto generated = PassengerGenerator::PassengerGenerated.Add([&] { generatedAt.push_back(cw->world().Time().time); });
  std::map<BuildingType, std::vector<double>> servedAt;
  auto served = QuestPropagation::PassengerProgressPropagation.Add(
      [&](BuildingType type) { servedAt[type].push_back(cw->world().Time().time); });
  int doorOpened = 0;
  auto door = GateController::PilotDoorOpened.Add([&](GateController& g) {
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
  EXPECT_EQ(desk2->GetQueueManager()->GetCurrentQueueMemberCount(), 0);

  cw->sim().RunFor(2);  // the last pieces land
  EXPECT_EQ(desk1->GetCollectibleBulkBehaviour()->AmountToSave(),
            2 * static_cast<int>(servedAt[BuildingType::CheckInBuilding].size()));
  EXPECT_EQ(lane->GetCollectibleBulkBehaviour()->AmountToSave(), 2 * static_cast<int>(lanes.size()));
  EXPECT_EQ(gate->GetCollectibleBulkBehaviour()->AmountToSave(), 16);
}

TEST_F(PassengerLoopTest, ASecondDeskRaisesTheLevelReportsItAndTakesPassengers) {
  BuyFirstStages();
  cw->sim().RunFor(10);
  const std::int32_t level = PlayerData::Instance().PlayerLevel();
  std::vector<std::string> reports;
  auto sent = QorAnalyticsController::ReportSent.Add(
      [&](const std::string& name, std::optional<float>, const AnalyticsParameters& p) {
        reports.push_back(name + ":" + p.at("BuildingType").get<std::string>() + ":" + p.at("ActivatedBuildingCount").get<std::string>());
      });
  desk1->IsPlayerOnProcessing = false;  // the first desk's queue fills up
  desk2->OnCharacterEnterForProcess(true);
  ASSERT_TRUE(Buy(*desk2));
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level + 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"ActivatedBuilding:CheckInBuilding:4"}));
  EXPECT_FALSE(Buy(*desk2)) << "an open desk is not bought twice";
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level + 1);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return desk2->GetQueueManager()->IsFirstIndexOccupied(); }, 40));
}

TEST_F(PassengerLoopTest, ABuyThatCannotBePaidOpensNothing) {
  ASSERT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  const std::int32_t level = PlayerData::Instance().PlayerLevel();
  ASSERT_GT(desk1->GetBuildingInformation()->RemainCost(), 0);
  EXPECT_FALSE(Buy(*desk1));
  EXPECT_FALSE(desk1->IsActivated);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level);
  EXPECT_EQ(BuildingControllerBase::ActivatedBuildingCount, 0);
}

TEST_F(PassengerLoopTest, ARestartRestoresTheBoughtBuildingsAndTheGatesBoardingCount) {
  BuyFirstStages();
  ASSERT_TRUE(cw->sim().RunUntil([&] { return gate->CurrentNumberOfPassenger() <= 6; }, 120));
  const std::int32_t left = gate->CurrentNumberOfPassenger();
  cw->sim().RunFor(1.2);  // the auto-save's pass
  SavePass();
  cw.reset();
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

TEST(PipelineRules, ARollExactlyOnABoundDivertsNowhere) {
  struct Case {
    StageType stage;
    float r;
    Diversion expected;
  };
  const Case cases[] = {
      {StageType::CheckIn, 0.0f, Diversion::None},         {StageType::CheckIn, 0.01f, Diversion::Restaurant},
      {StageType::CheckIn, 40.0f, Diversion::None},        {StageType::CheckIn, 40.5f, Diversion::VendingMachine},
      {StageType::CheckIn, 55.0f, Diversion::None},        {StageType::CheckIn, 100.0f, Diversion::None},
      {StageType::Security, 0.0f, Diversion::None},        {StageType::Security, 24.9f, Diversion::FreeShop},
      {StageType::Security, 25.0f, Diversion::None},       {StageType::Security, 30.0f, Diversion::ClothingStore},
      {StageType::Security, 50.0f, Diversion::None},       {StageType::Security, 79.9f, Diversion::VendingMachine},
      {StageType::Security, 80.0f, Diversion::None},       {StageType::LandingGate, 10.0f, Diversion::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PipelineManager::DiversionFor(c.stage, c.r), c.expected) << static_cast<int>(c.stage) << " r=" << c.r;
}

TEST(PipelineRules, TheOpenedShareIsComparedExactlyAndIsNeverAboveWithNothingCounted) {
  struct Case {
    int opened, total, threshold;
    bool above;
  };
  const Case cases[] = {{12, 20, 60, false}, {13, 20, 60, true}, {0, 0, 0, false}, {5, 0, 70, false},
                        {7, 10, 70, false},  {8, 10, 70, true},  {1, 1, 100, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PipelineManager::IsAboveThreshold(c.opened, c.total, c.threshold), c.above)
        << c.opened << "/" << c.total << " against " << c.threshold;
}

}  // namespace
}  // namespace airport
