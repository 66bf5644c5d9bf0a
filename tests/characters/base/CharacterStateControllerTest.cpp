// Character state machines: the first entry, switching rules, the move state during a mini-game, the work spot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "airport/game/LevelBehaviour.h"
#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/base/CharacterIdleState.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterMoveState.h"
#include "characters/base/CharacterMovementController.h"
#include "characters/base/CharacterStateController.h"
#include "characters/base/CharacterWorkState.h"
#include "economy/records/BuildingInformation.h"
#include "engine/anim/Animator.h"
#include "foundation/startup/ApplicationManager.h"
#include "minigames/switching/MiniGameController.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::Vector3;

using Journal = std::shared_ptr<std::vector<std::string>>;

/// Notes every call as "<state> enter|exit|tick".
class RecordingState final : public CharacterBaseState {
 public:
  // The states share one journal, so its entries show the order of calls across states, such as
  // one state's exit before the next one's entry.
  RecordingState(std::string name, Journal journal) : name_(std::move(name)), journal_(std::move(journal)) {}
  void EnterState(CharacterStateController&) override { journal_->push_back(name_ + " enter"); }
  void ExitState(CharacterStateController&) override { journal_->push_back(name_ + " exit"); }
  void StateUpdate(CharacterStateController&) override { journal_->push_back(name_ + " tick"); }

 private:
  std::string name_;
  Journal journal_;
};

// Fills in the idle and move states and leaves WorkState empty, which makes it a kind of character
// that can't work.
class RecordingStateController final : public CharacterStateController {
  ENGINE_COMPONENT(RecordingStateController, "Tests.RecordingStateController")

 public:
  // Made with the object itself, so it exists by the time InitializeStates hands it to the states.
  Journal journal = std::make_shared<std::vector<std::string>>();

 protected:
  void InitializeStates() override {
    IdleState = std::make_unique<RecordingState>("idle", journal);
    MoveState = std::make_unique<RecordingState>("move", journal);
  }
};

// Adds nothing to the base; it gives the tests a concrete controller to attach.
class TestController final : public CharacterControllerBase {
  ENGINE_COMPONENT(TestController, "Tests.TestController")
};

// Replaces the real movement with a counter, so a test sees whether the move state asked for a
// step without needing a path.
class CountingMovement final : public CharacterMovementController {
  ENGINE_COMPONENT(CountingMovement, "Tests.CountingMovement")

 public:
  int steps = 0;
  void MovementUpdate() override { ++steps; }
};

// Uses the game's own states, work included, for the tests that check their effects and not just
// the order of calls.
class DefaultStateController final : public CharacterStateController {
  ENGINE_COMPONENT(DefaultStateController, "Tests.DefaultStateController")

 protected:
  void InitializeStates() override {
    IdleState = std::make_unique<CharacterIdleState>();
    MoveState = std::make_unique<CharacterMoveState>();
    WorkState = std::make_unique<CharacterWorkState>();
  }
};

class TestBuilding final : public BuildingControllerBase {
  ENGINE_COMPONENT(TestBuilding, "Tests.TestBuilding")
};

/// A character object with a controller and a recording state machine, its parts added before it
/// is created, as content does.
GameObject& MakeCharacter(engine::test::SimWorld& sim) {
  GameObject& go = sim->CreateGameObject("Character");
  go.SetActive(false);
  go.AddComponent<TestController>();
  go.AddComponent<RecordingStateController>();
  go.SetActive(true);
  return go;
}

// A single step must both enter idle and tick it, in that order; a tick before the entry would run
// a state that was never set up.
TEST(CharacterStates, ACharacterCreatedAndTickedInOneFrameHasEnteredIdleFirst) {
  engine::test::SimWorld sim;
  GameObject& go = MakeCharacter(sim);
  auto& states = *go.GetComponent<RecordingStateController>();
  sim.Step();
  EXPECT_EQ(*states.journal, (std::vector<std::string>{"idle enter", "idle tick"}));
}

TEST(CharacterStates, SwitchingToTheCurrentStateRunsNeitherExitNorEntry) {
  engine::test::SimWorld sim;
  GameObject& go = MakeCharacter(sim);
  auto& states = *go.GetComponent<RecordingStateController>();
  sim.Step();
  // Drops the "idle enter" and "idle tick" of the first frame.
  states.journal->clear();
  // Idle is current, so this writes nothing. The first move request writes "idle exit" and "move
  // enter", and the second again writes nothing.
  states.SwitchToIdleState();
  states.SwitchToMoveState();
  states.SwitchToMoveState();
  states.SwitchToWorkState();  // this kind never works: ignored
  EXPECT_EQ(*states.journal, (std::vector<std::string>{"idle exit", "move enter"}));
}

TEST(CharacterStates, PooledCharactersKeepTheirStatesAcrossReactivation) {
  engine::test::SimWorld sim;
  GameObject& go = MakeCharacter(sim);
  auto& states = *go.GetComponent<RecordingStateController>();
  sim.Step();
  states.SwitchToMoveState();
  // Kept to compare addresses later: states built anew on reactivation would replace this object.
  CharacterBaseState* move = states.MoveState.get();
  go.SetActive(false);
  sim.Step();
  go.SetActive(true);
  // Cleared after the reactivation, so the comparison covers just what the next frame writes. A
  // second initialisation there would add an entry to idle.
  states.journal->clear();
  sim.Step();
  EXPECT_EQ(states.MoveState.get(), move);
  EXPECT_EQ(states.CurrentState(), move);
  EXPECT_EQ(*states.journal, (std::vector<std::string>{"move tick"})) << "no second initialisation";
}

// The mini-game holds back the movement but not the state: the character stays in its move state
// and can go on once the game is over.
TEST(CharacterStates, DuringAMiniGameTheMoveStateTicksWithoutMoving) {
  engine::test::SimWorld sim;
  auto& minigames = sim->CreateGameObject("MiniGames").AddComponent<MiniGameController>();
  GameObject& go = sim->CreateGameObject("Character");
  go.SetActive(false);
  go.AddComponent<TestController>();
  auto& movement = go.AddComponent<CountingMovement>();
  auto& states = go.AddComponent<DefaultStateController>();
  go.SetActive(true);
  // This frame enters idle, so the switch to move starts from a running state machine.
  sim.Step();
  states.SwitchToMoveState();
  sim.RunFrames(3);
  // One movement step for each of the three frames; the count must stand still at 3 during the
  // mini-game's three.
  EXPECT_EQ(movement.steps, 3);
  minigames.currentMiniGameType = MiniGameType::Flight;
  sim.RunFrames(3);
  EXPECT_EQ(movement.steps, 3);
  EXPECT_EQ(states.CurrentState(), states.MoveState.get());
}

// `offset` is the expected position relative to the ring, once the character has settled.
struct WorkCase {
  const char* name;
  BuildingType type;
  const char* animation;
  Vector3 offset;
};

class WorkSpot : public ::testing::TestWithParam<WorkCase> {};

TEST_P(WorkSpot, EnteringWorkPutsTheCharacterOnTheRingAndLeavingReturnsItToTheLevel) {
  const WorkCase c = GetParam();
  engine::test::SimWorld sim;
  // The value is static and other tests lower it, so it is set here too.
  ApplicationManager::ApproximateFPS = 60;
  auto& level = sim->CreateGameObject("Level").AddComponent<LevelBehaviour>();
  GameObject& buildingGo = sim->CreateGameObject("Building", &level.GetTransform());
  // Building and ring are placed off the origin, the ring at (4, 0, 4) + (1, 0, 0) = (5, 0, 4) and
  // turned by 90 degrees, so a worker left at its starting pose can't pass for one on the ring.
  buildingGo.GetTransform().SetPosition(Vector3{4, 0, 4});
  // The building type decides both the animation and the offset expected below.
  buildingGo.AddComponent<BuildingInformation>()._buildingType = c.type;
  auto& building = buildingGo.AddComponent<TestBuilding>();
  GameObject& ring = sim->CreateGameObject("Ring", &buildingGo.GetTransform());
  ring.GetTransform().SetLocalPosition(Vector3{1, 0, 0});
  ring.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  ring.AddComponent<WorkingCircleBehaviour>();

  GameObject& go = sim->CreateGameObject("Worker", &level.GetTransform());
  go.SetActive(false);
  go.AddComponent<engine::Animator>();
  auto& animation = go.AddComponent<CharacterAnimationController>();
  auto& controller = go.AddComponent<TestController>();
  auto& states = go.AddComponent<DefaultStateController>();
  GameObject& model = sim->CreateGameObject("Model", &go.GetTransform());
  model.AddComponent<CharacterModelController>();
  go.SetActive(true);
  sim.Step();

  // Must come before the switch, as entering work finds the ring through this building.
  controller.SetWorkingBuilding(&building);
  states.SwitchToWorkState();
  // The animation and the parent change on entry, with no frame in between; the position is
  // reached by a tween and is checked after half a second.
  EXPECT_EQ(animation.CurrentState(), c.animation);
  EXPECT_EQ(go.GetTransform().Parent(), &ring.GetTransform());
  sim.RunFor(0.5);
  // Local to the ring, the new parent: a security worker sits at (0, 0.3, 0.3) from it, a check-in
  // worker stands right on it.
  const Vector3 local = go.GetTransform().LocalPosition();
  EXPECT_NEAR(local.x, c.offset.x, 1e-4f);
  EXPECT_NEAR(local.y, c.offset.y, 1e-4f);
  EXPECT_NEAR(local.z, c.offset.z, 1e-4f);
  // It is the model that is compared, and its world rotation must match the ring's to within half
  // a degree.
  EXPECT_LT(engine::Quaternion::Angle(model.GetTransform().Rotation(), ring.GetTransform().Rotation()), 0.5f);

  states.SwitchToIdleState();
  // Without this return the worker would stay a child of the ring and move with the building.
  EXPECT_EQ(go.GetTransform().Parent(), &level.GetTransform());
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, WorkSpot,
    ::testing::Values(WorkCase{"Security", BuildingType::SecurityBuilding, "SittingWorking", Vector3{0, 0.3f, 0.3f}},
                      WorkCase{"CheckIn", BuildingType::CheckInBuilding, "StandingWorking", Vector3{0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// No LevelBehaviour exists here, so there is no level to return to and the worker must keep the
// parent it has.
TEST(CharacterStates, LeavingWorkWithoutALevelOnlyEndsTheTweens) {
  engine::test::SimWorld sim;
  GameObject& parent = sim->CreateGameObject("Desk");
  GameObject& go = sim->CreateGameObject("Worker", &parent.GetTransform());
  go.SetActive(false);
  go.AddComponent<TestController>();
  auto& states = go.AddComponent<DefaultStateController>();
  go.SetActive(true);
  sim.Step();
  states.SwitchToWorkState();  // no building: stays where it is and tweens to its own origin
  // Called with no frame in between, so the tween has had no time to finish when the state is
  // left.
  states.SwitchToIdleState();
  EXPECT_EQ(go.GetTransform().Parent(), &parent.GetTransform());
}

}  // namespace
}  // namespace airport
