// A code-made airport for the passenger-loop tests and benchmark: check-in (two desks), security
// (one lane) and one gate, each stage with a standing area, under a pipeline; the balance and the
// collect manager, the pooled poof; stand-in staff on the lane and the gate and a stand-in player
// on the first desk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/CheckInController.h"
#include "airport/buildings/GateController.h"
#include "airport/stages/BuildingManager.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/PipelineManager.h"
#include "airport/stages/QueueManager.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "characters/tickets/CollectibleManager.h"
#include "characters/tickets/TicketCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "playerdata/PlayerData.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport::test {

struct LoopLevelDef {
  int standsPerStage = 6;  ///< rows of 15 from x 12.5
  int queueCapacity = 3;
  float generationFrequency = 6;   ///< seconds between passengers
  std::int32_t tutorialStep = 20;  ///< passengers come from step 3 on
  /// Run right after the level's world is made (a new world resets every static): binds the
  /// player's statistics to their store again.
  std::function<void()> bindStore;
  /// Run before the pipeline is added (it finds the commerce managers when it is created): adds
  /// objects under the pipeline's object, which is inactive meanwhile.
  std::function<void(class LoopLevel&, engine::GameObject& pipelineObject)> addUnderPipeline;
};

/// Needs the player's statistics loaded (the balance, the saved buildings and gate records).
class LoopLevel {
 public:
  explicit LoopLevel(LoopLevelDef def = {}) : def_(def) { Make(); }

  static bool Buy(BuildingControllerBase& b) { return b.GetGameObject().GetComponent<BuildingContainer>()->TryBuy(); }
  /// Grants tickets and buys the first desk, the lane and the gate.
  bool BuyFirstStages() {
    AutoSaveManager::GainAndSave(1'000'000);
    return Buy(*desk1) && Buy(*lane) && Buy(*gate);
  }

  /// Staff never initialised: always awake, never boosted.
  EmployeeController* laneWorker = nullptr;
  EmployeeController* gateWorker = nullptr;
  std::unique_ptr<CharacterWorld> cw;
  CheckInManager* checkIn = nullptr;
  SecurityManager* security = nullptr;
  GateManager* gates = nullptr;
  PipelineManager* pipeline = nullptr;
  CheckInController* desk1 = nullptr;
  CheckInController* desk2 = nullptr;
  SecurityController* lane = nullptr;
  GateController* gate = nullptr;

 private:
  using GameObject = engine::GameObject;
  using Vector3 = engine::Vector3;
  void Make() {
    CharacterWorldDef def;
    def.gridWidth = 40;
    def.gridDepth = 32;
    cw = std::make_unique<CharacterWorld>(def);
    if (def_.bindStore) def_.bindStore();
    PlayerData::Instance().SetTutorialStep(def_.tutorialStep);
    PlayerData::Instance().SetTraversibleBitMask(1);
    engine::World& w = cw->world();
    engine::GameObject& ticket = w.CreateTemplate("Ticket");
    ticket.AddComponent<TicketCollectibleBehaviour>();
    // The boarding poof plays once and frees itself, as the content's does.
    engine::GameObject& poof = w.CreateTemplate("Poof");
    auto& particle = poof.AddComponent<engine::ParticleSystem>();
    particle.SetLoop(false);
    particle.SetDuration(0.5f);
    particle.SetStartLifetime(0.5f);
    particle.SetStopAction(engine::ParticleStopAction::Disable);
    std::vector<ObjectPoolItem> items = cw->pool->Items();
    items.emplace_back(ObjectName::TicketWithData, &ticket, 0);
    items.emplace_back(ObjectName::PassengerPoofParticle, &poof, 0);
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
    if (def_.addUnderPipeline) def_.addUnderPipeline(*this, pipelineObject);
    pipeline = &pipelineObject.AddComponent<PipelineManager>();
    pipelineObject.SetActive(true);
    cw->sim().RunFor(0.3);
    cw->generator->_generationFrequency = def_.generationFrequency;
    cw->generator->StartGeneration();  // the generator started before the stages were made
    laneWorker = &w.CreateGameObject("LaneWorker", &root).AddComponent<EmployeeController>();
    gateWorker = &w.CreateGameObject("GateWorker", &root).AddComponent<EmployeeController>();
    lane->AssignEmployee(laneWorker, false);
    lane->IsEmployeeReadyForWork = true;
    gate->AssignEmployee(gateWorker, false);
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
    for (int i = 0; i < def_.standsPerStage; ++i) {
      GameObject& s = w.CreateGameObject("Stand", &area.GetTransform());
      s.GetTransform().SetPosition(
          Vector3{12.5f + static_cast<float>(i % 15), 0, standingZ + 0.5f + static_cast<float>(i / 15)});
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

 public:
  /// A building below `manager` with its record, queue, ticket pile and buy zone, at x, its queue
  /// origin at queueZ + 0.5 (slots toward -z).
  template <class Building>
  Building& MakeBuilding(engine::Component& manager, const std::string& id, BuildingType type, int order, float x,
                         float queueZ) {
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
    queueObject.AddComponent<QueueManager>().Capacity = def_.queueCapacity;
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

 private:
  LoopLevelDef def_;
};

}  // namespace airport::test
