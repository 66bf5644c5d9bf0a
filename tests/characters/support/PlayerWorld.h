// Fixture of the player tests: the character test level with a 1000 x 2000 screen at 440 dpi, the
// touch area (input controller and joystick, radius 100 px) and a player on the grid; on request its
// ginger ride (hidden, two limb solvers off) and the body its model lifts onto it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerAnimationController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/player/PlayerModelController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/player/PlayerStateController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/anim/LimbIK.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport::test {

/// A building with a working ring at `at`; the ring carries a trigger box of 1 x 1 x 1.
class TestBuilding final : public BuildingControllerBase {
  ENGINE_COMPONENT(TestBuilding, "Tests.TestBuilding")
};

/// Settings of the player's test level; adjust the defaults.
struct PlayerWorldDef {
  float dpi = 440;
  /// Runs once the world is made (a new world resets every static), before the player is: binds
  /// the player's statistics to their store.
  std::function<void()> bindStore;
  /// The player carries its ginger ride.
  bool ginger = false;
};

class PlayerWorld : public CharacterWorld {
 public:
  explicit PlayerWorld(float dpi = 440) : PlayerWorld(PlayerWorldDef{dpi, {}, false}) {}
  explicit PlayerWorld(const PlayerWorldDef& def) : CharacterWorld(Def()) {
    if (def.bindStore) def.bindStore();
    InputController::ResetStatics();
    engine::World& w = world();
    engine::DisplayDef d;
    d.width = 1000;
    d.height = 2000;
    d.dpi = def.dpi;
    w.AddSystem<engine::RenderSystem>(w, d);
    events = &engine::EventSystem::Of(w);

    engine::GameObject& canvasObject = w.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& area = w.CreateGameObject("TouchArea", &canvasObject.GetTransform());
    auto& rt = area.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    area.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    input = &area.AddComponent<InputController>();
    joystick = &area.AddComponent<engine::Joystick>();
    joystick->SetRadius(100);

    engine::GameObject& go = w.CreateGameObject("Player", &level->GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(engine::Vector3{5, 0, 5});
    go.AddComponent<engine::CharacterController>();
    go.AddComponent<PlayerAnimationController>();
    movement = &go.AddComponent<PlayerMovementController>();
    go.AddComponent<PlayerStateController>();
    player = &go.AddComponent<PlayerController>();
    model = &w.CreateGameObject("Model", &go.GetTransform()).AddComponent<PlayerModelController>();
    body = &w.CreateGameObject("Body", &model->GetTransform());
    model->_modelBody = body;
    if (def.ginger) {
      ginger = &go.AddComponent<PlayerGingerController>();
      engine::GameObject& ride = w.CreateGameObject("Ginger", &go.GetTransform());
      ride.SetActive(false);
      ginger->_ginger = &ride;
      ginger->_gingerWheel = &w.CreateGameObject("Wheel", &ride.GetTransform());
      for (const char* limb : {"Left hand", "Right hand"}) {
        auto& solver = w.CreateGameObject(limb, &body->GetTransform()).AddComponent<engine::LimbIK>();
        solver.SetEnabled(false);
      }
    }
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
    auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.3f);
    trigger = &triggerObject.AddComponent<PlayerTrigger>();
    go.SetActive(true);
    sim().Step();
  }

  /// An opened building whose working ring (a 1 x 1 x 1 trigger box) stands at `at`.
  TestBuilding& MakeBuilding(engine::Vector3 at) {
    engine::World& w = world();
    engine::GameObject& go = w.CreateGameObject("Building", &level->GetTransform());
    TestBuilding& building = go.AddComponent<TestBuilding>();
    building.IsActivated = true;
    engine::GameObject& ring = w.CreateGameObject("Ring", &go.GetTransform());
    ring.GetTransform().SetPosition(at);
    ring.AddComponent<WorkingCircleBehaviour>();
    auto& box = ring.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    return building;
  }

  /// Presses at (300, 300) and drags by `offset` pixels (the joystick's radius is 100); returns
  /// once the drag has been announced and the player runs.
  void Press(engine::Vector2 offset) {
    events->PointerDown({300, 300});
    sim().Step();
    events->PointerMove(engine::Vector2{300, 300} + offset);
    ASSERT_TRUE(sim().RunUntil([&] { return IsMoving(); }, 0.5));
  }
  /// Lifts the finger and lets the release be heard.
  void Lift() {
    events->Release();
    sim().RunFrames(2);
  }

  [[nodiscard]] CharacterBaseState* State() const { return player->GetCharacterStateController()->CurrentState(); }
  [[nodiscard]] bool IsMoving() const { return State() == player->GetCharacterStateController()->MoveState.get(); }
  [[nodiscard]] bool IsIdle() const { return State() == player->GetCharacterStateController()->IdleState.get(); }
  [[nodiscard]] bool IsInWork() const { return State() == player->GetCharacterStateController()->WorkState.get(); }
  [[nodiscard]] engine::Vector3 PlayerPosition() const { return player->GetTransform().Position(); }

  engine::EventSystem* events = nullptr;
  InputController* input = nullptr;
  engine::Joystick* joystick = nullptr;
  PlayerController* player = nullptr;
  PlayerMovementController* movement = nullptr;
  PlayerModelController* model = nullptr;
  engine::GameObject* body = nullptr;
  PlayerGingerController* ginger = nullptr;
  PlayerTrigger* trigger = nullptr;

 private:
  static CharacterWorldDef Def() { return CharacterWorldDef{}; }
};

}  // namespace airport::test
