// The ginger ride: with the ginger claimed the player rides it while running, its wheel turning and
// the limbs held on it; without the claim it runs on foot.
#include <gtest/gtest.h>

#include "characters/base/CharacterAnimationController.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/characters/support/PlayerWorld.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport::test {
namespace {

// Compares the same drag with and without a claimed ginger. With the claim, a press shows the
// ride, raises the body, enables the limb solvers and turns the wheel, and the lift undoes all but
// the wheel's angle; without it the player plays its running animation. The claim sits in shared
// player data and has to be made before the press.
class PlayerGingerTest : public EconomyTest {
 protected:
  [[nodiscard]] bool SolversOn() const {
    // Starts from the list being non-empty, because a loop over no solvers would otherwise report
    // them all enabled.
    bool on = !w.ginger->LimbSolvers().empty();
    for (const auto& solver : w.ginger->LimbSolvers()) on = on && solver.Get()->IsEnabled();
    return on;
  }
  [[nodiscard]] bool SolversOff() const {
    // Here an empty list does read as off, so the check means something only because the first
    // test proves that two solvers are found.
    bool off = true;
    for (const auto& solver : w.ginger->LimbSolvers()) off = off && !solver.Get()->IsEnabled();
    return off;
  }
  [[nodiscard]] engine::GameObject& Ride() const { return *w.ginger->_ginger.Get(); }
  [[nodiscard]] engine::Transform& Wheel() const { return w.ginger->_gingerWheel.Get()->GetTransform(); }
  [[nodiscard]] std::string Playing() const { return w.player->GetCharacterAnimationController()->CurrentState(); }

  // The callback points the player stats at this test's store. That store belongs to the base
  // class, which is constructed before this member.
  PlayerWorld w{PlayerWorldDef{440,
                               [this] {
                                 PlayerStats::UseStore(store_.get());
                                 PlayerStats::Initialize(PlayerData::Stats());
                               },
                               true}};
};

TEST_F(PlayerGingerTest, AClaimedGingerIsRiddenWhileRunningWithItsWheelTurningAndLeftWhenTheRunEnds) {
  PlayerGingerController::ClaimGinger();
  ASSERT_TRUE(PlayerData::Instance().ClaimedGinger());
  ASSERT_TRUE(PlayerGingerController::HasGinger());
  EXPECT_EQ(w.ginger->LimbSolvers().size(), 2u) << "found among the player's children when created";
  // Taken before the press, so that riding can be shown to leave the animation as it was.
  const std::string before = Playing();

  w.Press({100, 0});  // full deflection: 10 units per second
  EXPECT_TRUE(w.ginger->IsPlayerOnGinger());
  EXPECT_TRUE(Ride().ActiveSelf());
  EXPECT_FLOAT_EQ(w.body->GetTransform().LocalPosition().y, 0.135f);
  EXPECT_TRUE(SolversOn());
  EXPECT_EQ(Playing(), before) << "no running animation while riding";

  const engine::Quaternion start = Wheel().LocalRotation();
  w.sim().RunFor(0.5);
  // 10 units per second x 20 degrees per unit x 0.5 s, about the wheel's local x axis.
  EXPECT_NEAR(engine::Quaternion::Angle(start, Wheel().LocalRotation()), 100.0f, 1.0f);
  // The angle alone does not tell the axis: a turn about local x is the one that leaves (1, 0, 0)
  // in place.
  EXPECT_NEAR((Wheel().LocalRotation() * engine::Vector3{1, 0, 0} - engine::Vector3{1, 0, 0}).Magnitude(), 0, 1e-4);

  w.Lift();
  EXPECT_TRUE(w.IsIdle());
  EXPECT_FALSE(w.ginger->IsPlayerOnGinger());
  EXPECT_FALSE(Ride().ActiveSelf());
  EXPECT_FLOAT_EQ(w.body->GetTransform().LocalPosition().y, 0.0f);
  EXPECT_TRUE(SolversOff());
  const engine::Quaternion parked = Wheel().LocalRotation();
  w.sim().RunFor(0.3);
  EXPECT_EQ(Wheel().LocalRotation(), parked) << "the wheel turns only while riding";
}

TEST_F(PlayerGingerTest, WithoutTheClaimThePlayerRunsOnFootAndTheRideStaysHidden) {
  // Stops the test if a claim is already present, as the checks below would then describe the
  // ride.
  ASSERT_FALSE(PlayerGingerController::HasGinger());
  w.Press({100, 0});
  w.sim().RunFor(0.3);
  EXPECT_FALSE(w.ginger->IsPlayerOnGinger());
  EXPECT_FALSE(Ride().ActiveSelf());
  EXPECT_FLOAT_EQ(w.body->GetTransform().LocalPosition().y, 0.0f);
  EXPECT_TRUE(SolversOff());
  EXPECT_EQ(Playing(), "Running");
}

}  // namespace
}  // namespace airport::test
