// The loop level with what flights need: a pilot door (zone, gauge, door text) on its gate, a
// stand-in player that steps in and out of zones, a pilot manager with a pilot template and the
// level's environment.
#pragma once

#include <memory>
#include <string>

#include "airport/game/EnvironmentController.h"
#include "airport/gates/PilotController.h"
#include "airport/gates/PilotDoorBehaviour.h"
#include "airport/gates/PilotTrigger.h"
#include "characters/movement/AIMovementController.h"
#include "characters/player/PlayerController.h"
#include "characters/staff/PilotParts.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/pilots/PilotManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/routines/CoroutineWorker.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/FlightMiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/economy/support/EconomyTest.h"
#include "ui/world/PilotDoorUIElement.h"

namespace airport::test {

class FlightLevel {
 public:
  explicit FlightLevel(LoopLevelDef def = {}) : loop(std::move(def)) { Make(); }

  engine::World& world() { return loop.cw->world(); }
  engine::test::SimWorld& sim() { return loop.cw->sim(); }

  /// Puts the stand-in player's trigger at `at`; the physics sees it at its next step.
  void MovePlayerTo(engine::Vector3 at) { player->GetTransform().SetPosition(at); }
  void PlayerIntoDoor() { MovePlayerTo(doorZone->GetTransform().Position()); }
  void PlayerAway() { MovePlayerTo(kAway); }
  /// The gate's plane is full now, as after boarding its last passenger.
  void FillPlane() {
    loop.gate->SaveLandingGateDatum(0, -1);
    loop.gate->PrepareGateForLanding();
  }

  static constexpr engine::Vector3 kAway{1.5f, 0, 30.5f};

  LoopLevel loop;
  GateController* gate = nullptr;
  engine::GameObject* doorZone = nullptr;
  PilotDoorBehaviour* door = nullptr;
  PilotDoorUIElement* doorText = nullptr;
  engine::Text* timerText = nullptr;
  PlayerController* player = nullptr;
  PilotManager* pilots = nullptr;
  engine::GameObject* pilotTemplate = nullptr;
  EnvironmentController* environment = nullptr;
  MiniGameController* miniGames = nullptr;

 private:
  void Make() {
    engine::World& w = world();
    gate = loop.gate;
    engine::Transform& root = loop.cw->level->GetTransform();
    engine::GameObject& envObject = w.CreateGameObject("Env", &root);
    envObject.SetActive(false);
    environment = &envObject.AddComponent<EnvironmentController>();
    environment->_id = std::string(AirportDataRecorder::_airportMap[0].id);
    envObject.SetActive(true);
    miniGames = &w.CreateGameObject("MiniGames", &root).AddComponent<MiniGameController>();
    // The level's three games: the airport on the level's root, the flight and seating roots hidden.
    engine::GameObject& levelObject = loop.cw->level->GetGameObject();
    auto& airportGame = levelObject.AddComponent<AirportMiniGame>();
    miniGames->_miniGames.emplace_back(&levelObject, &airportGame);
    for (const MiniGameType type : {MiniGameType::Flight, MiniGameType::Ragdoll}) {
      engine::GameObject& gameRoot = w.CreateGameObject(type == MiniGameType::Flight ? "FlightRoot" : "SeatingRoot");
      gameRoot.SetActive(false);
      MiniGame* game = type == MiniGameType::Flight ? static_cast<MiniGame*>(&gameRoot.AddComponent<FlightMiniGame>())
                                                    : &gameRoot.AddComponent<RagdollMiniGame>();
      miniGames->_miniGames.emplace_back(&gameRoot, game);
    }

    // The door zone under the gate, hidden until the plane is full, with its gauge.
    engine::GameObject& zone = w.CreateGameObject("PilotDoorZone", &gate->GetTransform());
    zone.SetActive(false);
    zone.GetTransform().SetPosition(engine::Vector3{10.5f, 0, 30.5f});
    zone.AddComponent<engine::BoxCollider>().SetTrigger(true);
    engine::GameObject& canvas = w.CreateGameObject("Canvas", &zone.GetTransform());
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& fill = w.CreateGameObject("Fill", &canvas.GetTransform());
    fill.AddComponent<engine::RectTransform>();
    auto& image = fill.AddComponent<engine::Image>();
    door = &zone.AddComponent<PilotDoorBehaviour>();
    door->_fillImg = image;
    doorZone = &zone;
    gate->_landingEnteranceActivationZone = zone;
    gate->_pilotDoorBehaviour = door;

    engine::GameObject& textObject = w.CreateGameObject("DoorText", &gate->GetTransform());
    textObject.AddComponent<engine::RectTransform>();
    textObject.AddComponent<engine::Text>();
    engine::GameObject& timerObject = w.CreateGameObject("Timer", &textObject.GetTransform());
    timerObject.AddComponent<engine::RectTransform>();
    timerText = &timerObject.AddComponent<engine::Text>();
    timerObject.SetActive(false);
    doorText = &textObject.AddComponent<PilotDoorUIElement>();
    doorText->pilotDoorTimerTMP = timerText;
    gate->pilotDoorUIElement = doorText;

    // A stand-in player: its controller and contact trigger only.
    engine::GameObject& playerObject = w.CreateGameObject("Player", &root);
    playerObject.GetTransform().SetPosition(kAway);
    player = &playerObject.AddComponent<PlayerController>();
    engine::GameObject& trigger = w.CreateGameObject("Trigger", &playerObject.GetTransform());
    auto& sphere = trigger.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.3f);
    trigger.AddComponent<PlayerTrigger>();

    // The pilot template and the manager.
    pilotTemplate = &w.CreateTemplate("Pilot");
    pilotTemplate->AddComponent<engine::PathAgent>();
    pilotTemplate->AddComponent<engine::PathRequester>();
    pilotTemplate->AddComponent<engine::DestinationSetter>();
    pilotTemplate->AddComponent<PilotMovementController>();
    pilotTemplate->AddComponent<PilotController>();
    engine::GameObject& pilotTrigger = w.CreateTemplate("Trigger", &pilotTemplate->GetTransform());
    pilotTrigger.AddComponent<engine::SphereCollider>().SetTrigger(true);
    pilotTrigger.AddComponent<PilotTrigger>();
    engine::GameObject& stickman = w.CreateTemplate("Stickman", &pilotTemplate->GetTransform());
    pilotTemplate->GetComponent<PilotController>()->_stickman = stickman;
    engine::GameObject& managerObject = w.CreateGameObject("Pilots", &root);
    managerObject.SetActive(false);
    pilots = &managerObject.AddComponent<PilotManager>();
    pilots->_pilotPrefab = *pilotTemplate;
    engine::GameObject& spawn = w.CreateGameObject("PilotSpawn", &managerObject.GetTransform());
    spawn.GetTransform().SetPosition(engine::Vector3{18.5f, 0, 28.5f});
    pilots->_pilotSpawnPoint = spawn;
    managerObject.SetActive(true);
    sim().Step();
  }
};

/// The flight level on the economy fixture's store. `beforeLevel` runs once the statistics are
/// bound to the store again, before the level's first frame.
class FlightLevelTest : public EconomyTest {
 protected:
  void MakeLevel(const std::function<void()>& beforeLevel = {}) {
    level.reset();
    // Routines run on the level's world: the store's world hands its routine worker over.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    LoopLevelDef def;
    def.bindStore = [this, beforeLevel] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
      if (beforeLevel) beforeLevel();
    };
    level = std::make_unique<FlightLevel>(def);
    gate = level->gate;
  }
  void TearDown() override { level.reset(); }

  std::unique_ptr<FlightLevel> level;
  GateController* gate = nullptr;
};

}  // namespace airport::test
