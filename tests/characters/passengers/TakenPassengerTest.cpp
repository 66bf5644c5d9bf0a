// A taken passenger through its pool lives: returned, handed out again as another, destroyed.
#include <gtest/gtest.h>

#include "characters/passengers/TakenPassenger.h"
#include "tests/characters/support/CharacterWorld.h"

namespace airport {
namespace {

// Follows one pooled passenger object through two lives and its destruction, checking how a handle
// taken in each life reads. Get answers only while that life lasts, GetInSameLife outlasts the
// return to the pool but not the next spawn, and GetInAnyLife ends with the object itself.
TEST(TakenPassenger, ReadsAsGoneOnceReturnedToThePoolAndStaysGoneWhenTheObjectIsHandedOutAgain) {
  test::CharacterWorld cw;
  PassengerController& p = cw.SpawnPassenger();
  const TakenPassenger taken(&p);
  EXPECT_EQ(taken.Get(), &p);
  EXPECT_EQ(TakenPassenger(nullptr).Get(), nullptr);

  p.ResetPassenger();
  cw.pool->ReturnToPool(&p.GetGameObject());
  cw.sim().Step();
  EXPECT_EQ(taken.Get(), nullptr) << "in the pool";
  EXPECT_EQ(taken.GetInSameLife(), &p) << "not yet handed out again";

  PassengerController& again = cw.SpawnPassenger();
  // Reuse is the premise of what follows: with a different object, the old handle would differ by
  // address alone.
  ASSERT_EQ(&again, &p) << "the free copy is reused";
  const TakenPassenger retaken(&again);
  EXPECT_EQ(taken.Get(), nullptr) << "the same object as another passenger";
  EXPECT_EQ(taken.GetInSameLife(), nullptr);
  EXPECT_EQ(taken.GetInAnyLife(), &p);
  EXPECT_EQ(retaken.Get(), &p);
  EXPECT_FALSE(retaken == taken) << "a queue slot taken in the old life is not the new passenger's";
  EXPECT_TRUE(retaken == TakenPassenger(&again));

  cw.world().Destroy(p.GetGameObject());
  cw.sim().Step();
  EXPECT_EQ(retaken.Get(), nullptr);
  EXPECT_EQ(retaken.GetInAnyLife(), nullptr);
}

}  // namespace
}  // namespace airport
