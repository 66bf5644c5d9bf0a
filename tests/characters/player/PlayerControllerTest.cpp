// The player: running with the joystick, facing, speed changes, the work state on a work spot.
#include <gtest/gtest.h>

#include "economy/records/BuildingInformation.h"
#include "tests/characters/support/PlayerWorld.h"

namespace airport::test {
namespace {

// Drives the player with simulated pointer events and a simulated clock, then reads back its
// position, facing, speed and state. A press with an offset starts a run, stepping the simulation
// carries it out, and a lift ends it in idle or, when a working building is set, in work. The
// fixture builds a fresh world for each test, so no speed, parent or state carries over.
class PlayerControllerTest : public ::testing::Test {
 protected:
  PlayerWorld w;
};

// The run covers 10 units in the second; the 0.2 tolerance equals 0.02 s of running, which leaves
// room for the step in which the run begins or ends.
TEST_F(PlayerControllerTest, TheJoystickHeldFullyRightForOneSecondMovesTenUnitsInX) {
  w.Press({100, 0});
  const engine::Vector3 start = w.PlayerPosition();
  w.sim().RunFor(1.0);
  const engine::Vector3 end = w.PlayerPosition();
  EXPECT_NEAR(end.x - start.x, 10.0f, 0.2f);
  EXPECT_NEAR(end.z, start.z, 1e-4);
  EXPECT_NEAR((w.model->GetTransform().Forward() - engine::Vector3{1, 0, 0}).Magnitude(), 0, 1e-3);
  w.Lift();
  EXPECT_TRUE(w.IsIdle());
  const engine::Vector3 stopped = w.PlayerPosition();
  w.sim().RunFor(0.5);
  EXPECT_EQ(w.PlayerPosition(), stopped);
}

TEST_F(PlayerControllerTest, ACentredJoystickNeitherMovesNorTurns) {
  // A short drag first gives the model a facing, so the later comparison shows that a zero
  // direction keeps it.
  w.Press({0, 60});
  w.sim().RunFor(0.2);
  const engine::Quaternion facing = w.model->GetTransform().Rotation();
  w.events->PointerMove({300, 300});  // back onto the press point: direction (0, 0)
  w.sim().Step();
  const engine::Vector3 at = w.PlayerPosition();
  w.sim().RunFor(0.5);
  // Still the moving state: centring the stick stops the displacement, but it takes a lift to
  // reach idle.
  EXPECT_TRUE(w.IsMoving());
  EXPECT_EQ(w.PlayerPosition(), at);
  EXPECT_EQ(w.model->GetTransform().Rotation(), facing);
}

TEST_F(PlayerControllerTest, SpeedChangesWaitOnlyForDelaysAbove015sOfGameTime) {
  // The boundary itself: a delay of exactly 0.15 applies at once, while 0.2 below has to wait.
  w.movement->SetSpeed(5, 0.15f);
  EXPECT_EQ(w.movement->Speed(), 5);

  w.movement->SetSpeed(7, 0.2f);
  // Sampled at 0.1 s and then at 0.3 s, on either side of the 0.2 s delay.
  w.sim().RunForScaled(0.1);
  EXPECT_EQ(w.movement->Speed(), 5);
  w.sim().RunForScaled(0.2);
  EXPECT_EQ(w.movement->Speed(), 7);

  w.movement->SetSpeed(3, 0.2f);
  w.sim().SetTimeScale(0);
  w.sim().RunFor(1.0);
  EXPECT_EQ(w.movement->Speed(), 7);  // paused game time holds the change
  w.movement->SetSpeed(4, 0.2f);      // replaces the pending one
  w.sim().SetTimeScale(1);
  w.sim().RunForScaled(0.5);
  EXPECT_EQ(w.movement->Speed(), 4);

  w.movement->ResetSpeed(0);
  EXPECT_EQ(w.movement->Speed(), 10);
  // The pet takes the speed from 10 to 12, and the initial speed reads 12 as well.
  w.movement->UpdateSpeedForPet();
  EXPECT_FLOAT_EQ(w.movement->Speed(), 12);
  EXPECT_FLOAT_EQ(w.movement->InitialSpeed(), 12);
}

TEST_F(PlayerControllerTest, LiftingTheFingerOnAWorkSpotOperatesTheBuildingUntilTheNextDrag) {
  TestBuilding& building = w.MakeBuilding({5, 0, 5});
  WorkingCircleBehaviour* ring = building.GetWorkingCircleBehaviour();
  w.Press({0, 10});
  // The building has to be set before the lift, since the lift chooses between work and idle by
  // it.
  w.player->SetWorkingBuilding(&building);  // what the building's activation zone does
  w.Lift();
  EXPECT_TRUE(w.IsInWork());
  EXPECT_TRUE(w.player->IsWorking());
  EXPECT_TRUE(building.IsPlayerOnProcessing);
  EXPECT_TRUE(ring->IsAnimating());
  // Time for the player to be brought onto the ring, whose child it is while it works.
  w.sim().RunFor(0.3);
  EXPECT_EQ(w.player->GetTransform().Parent(), &ring->GetTransform());
  EXPECT_NEAR((w.PlayerPosition() - ring->GetTransform().Position()).Magnitude(), 0, 1e-3);

  w.Press({100, 0});  // the next drag leaves the work state
  // Leaving takes two stages: the processing flag, the work state and the parent change with the
  // drag, but the working building is dropped only once the player is off the ring.
  EXPECT_FALSE(building.IsPlayerOnProcessing);
  EXPECT_FALSE(w.player->IsWorking());
  EXPECT_EQ(w.player->GetTransform().Parent(), &w.level->GetTransform());
  w.sim().RunFor(0.3);  // off the ring: operating ends
  EXPECT_EQ(w.player->WorkingBuilding(), nullptr);
  EXPECT_FALSE(ring->IsAnimating());
  w.Lift();
  EXPECT_TRUE(w.IsIdle());
}

TEST_F(PlayerControllerTest, LeavingASecuritySeatKeepsItsHeightUntilTheRunLowersThePlayerToItsRest) {
  TestBuilding& lane = w.MakeBuilding({5, 0, 5});
  // The building type has to be in place before the lift seats the player, because the seat height
  // depends on it.
  lane.GetGameObject().AddComponent<BuildingInformation>()._buildingType = BuildingType::SecurityBuilding;
  w.Press({0, 10});
  w.player->SetWorkingBuilding(&lane);
  w.Lift();
  w.sim().RunFor(0.3);
  EXPECT_NEAR(w.PlayerPosition().y, 0.3f, 1e-4) << "seated 0.3 above the ring";
  w.Press({100, 0});  // off the seat: its world position is kept
  EXPECT_NEAR(w.PlayerPosition().y, 0.3f, 1e-4);
  w.sim().RunFrames(4);  // the run lowers it by half the step's run while above its resting height
  // The last lowering step may pass the resting height, so up to 0.1 below it is accepted.
  // Whatever height was reached must then hold exactly.
  EXPECT_LE(w.PlayerPosition().y, w.movement->InitialPosY());
  EXPECT_GT(w.PlayerPosition().y, w.movement->InitialPosY() - 0.1f);
  const float rested = w.PlayerPosition().y;
  w.sim().RunFor(0.5);
  EXPECT_EQ(w.PlayerPosition().y, rested) << "no lower than its resting height";
}

TEST_F(PlayerControllerTest, WithMovementOffDragsDoNotRunButTheirEndStillActs) {
  TestBuilding& building = w.MakeBuilding({5, 0, 5});
  w.player->ToggleMovement(false);
  w.events->PointerDown({300, 300});
  w.events->PointerMove({400, 300}, 0, 1);
  w.sim().RunFor(0.3);
  EXPECT_TRUE(w.IsIdle());
  // The drag points right, so a run would have raised x above its starting 5.
  EXPECT_NEAR(w.PlayerPosition().x, 5, 1e-4);
  w.player->SetWorkingBuilding(&building);
  w.Lift();
  EXPECT_TRUE(w.IsInWork());

  w.player->ToggleMovement(true);
  // Switching movement back on does not end the work state; the next drag does.
  EXPECT_TRUE(w.IsInWork());
  w.Press({100, 0});
  EXPECT_TRUE(w.IsMoving());
}

TEST_F(PlayerControllerTest, ATriggerOutOfReachMeetsNoZoneUntilMovedBack) {
  TestBuilding& building = w.MakeBuilding({5, 0, 5});
  // Lets the trigger settle in the ring first, since there is no exit without an earlier entry.
  w.sim().RunFor(0.1);
  w.player->SetWorkingBuilding(&building);
  w.trigger->ToggleColliderPos(false);
  w.sim().RunFor(0.1);  // moved away: that is an exit from the ring
  EXPECT_EQ(w.player->WorkingBuilding(), nullptr);
  EXPECT_EQ(w.trigger->GetTransform().LocalPosition(), PlayerTrigger::OutOfReach);
  w.trigger->ToggleColliderPos(true);
  EXPECT_EQ(w.trigger->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace airport::test
