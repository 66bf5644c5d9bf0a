// The VIP area's sliding door on contacts of the player and of passengers.
#include <gtest/gtest.h>

#include "characters/triggers/CharacterTrigger.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "minigames/vip/VipDoorBehaviour.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Moves trigger colliders into and out of a one-leaf door's zone in a small simulated world, and
// judges the door by IsOpen and the leaf's local x. SetUp builds the door and steps once, so each
// test begins with a shut door. A visitor is created away from the zone and makes contact only
// when the test moves it to the origin. Destroying it and stepping again empties the zone for the
// next round.
class VipDoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World& w = sim.world();
    w.CreateGameObject("App").AddComponent<GeneralEngineDataUtility>();
    engine::GameObject& doorObject = w.CreateGameObject("VIPDoor");
    doorObject.AddComponent<engine::BoxCollider>().SetTrigger(true);
    leaf = &w.CreateGameObject("Leaf", &doorObject.GetTransform());
    door = &doorObject.AddComponent<VipDoorBehaviour>();
    door->_doorModels = {engine::Handle<engine::GameObject>(leaf)};
    door->_openXPos = 1.5f;
    sim.Step();
  }

  /// A contact collider of the kind, away from the door.
  engine::GameObject& Visitor(bool player) {
    engine::GameObject& go = sim.world().CreateGameObject(player ? "Player" : "Passenger");
    go.GetTransform().SetPosition(kAway);
    go.AddComponent<engine::BoxCollider>().SetTrigger(true);
    if (player)
      go.AddComponent<PlayerTrigger>();
    else
      go.AddComponent<PassengerTrigger>();
    return go;
  }

  [[nodiscard]] float LeafX() const { return leaf->GetTransform().LocalPosition().x; }

  static constexpr engine::Vector3 kAway{50, 0, 0};
  engine::test::SimWorld sim;
  engine::GameObject* leaf = nullptr;
  VipDoorBehaviour* door = nullptr;
};

TEST_F(VipDoorTest, AVisitorOpensTheDoorWhichClosesOneSecondAfterTheLastContact) {
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player ? "the player" : "a passenger");
    engine::GameObject& visitor = Visitor(player);
    visitor.GetTransform().SetPosition({});
    // The extra 0.1 s leaves room for the contact step before the 0.5 s slide.
    sim.RunFor(0.6);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FLOAT_EQ(LeafX(), 1.5f) << "slid open in 0.5 s";
    sim.RunFor(3.0);
    EXPECT_TRUE(door->IsOpen()) << "a visitor standing in the zone keeps it open";
    visitor.GetTransform().SetPosition(kAway);
    // Checks at 0.9 s and 1.1 s after leaving bracket the one-second delay.
    sim.RunFor(0.9);
    EXPECT_TRUE(door->IsOpen());
    sim.RunFor(0.2);
    EXPECT_FALSE(door->IsOpen()) << "1 s after the last contact";
    sim.RunFor(0.6);
    EXPECT_FLOAT_EQ(LeafX(), 0.0f);
    sim.world().Destroy(visitor);
    sim.Step();
  }
}

TEST_F(VipDoorTest, OthersLeaveItShutAndRepeatedContactsStartNoNewSlide) {
  // The crate is never moved, so it overlaps the door without carrying either visitor trigger.
  engine::GameObject& stranger = sim.world().CreateGameObject("Crate");
  stranger.AddComponent<engine::BoxCollider>().SetTrigger(true);
  sim.RunFor(1.0);
  EXPECT_FALSE(door->IsOpen()) << "only the player and passengers open it";
  sim.world().Destroy(stranger);
  engine::GameObject& visitor = Visitor(true);
  visitor.GetTransform().SetPosition({});
  sim.RunFor(0.6);
  ASSERT_TRUE(door->IsOpen());
  // The opening slide is over by now, so a running tween could only come from a repeated contact.
  EXPECT_FALSE(engine::TweenSystem::Of(sim.world()).IsTweening(leaf->GetTransform()))
      << "while open, the stays start no slide";
}

}  // namespace
}  // namespace airport
