// Carried stacks: pieces shown from the bottom up, the gap, the delayed piece of a fly-in, full and empty stacks.
#include <gtest/gtest.h>

#include "engine/anim/TailSway.h"
#include "tests/characters/support/StackChain.h"
#include "tests/support/SimWorld.h"

namespace airport::test {
namespace {

// Checks the basic stack of pieces through a small subclass that sets the protected-style restore
// count and redraws. A fixture builds a chain of pieces with a disabled sway, and the tests raise,
// lower, space, delay and restore the stack. The index, the shown pieces and the sway have to
// agree, and the sway is off when the stack is empty.
class TestStack final : public TailStackBehaviour {
  ENGINE_COMPONENT(TestStack, "Tests.TestStack")

 public:
  void RestoreTo(std::int32_t n) {
    RestoreIteration = n;
    Restore();
  }
};

// The object is activated last, after the sway is off and the gap is set, so the stack starts with
// the values under test.
struct Fixture {
  explicit Fixture(int pieces, float gap = 0.075f) : chain(sim.world(), pieces, nullptr) {
    sway = &chain.stack->AddComponent<engine::TailSway>();
    sway->SetEnabled(false);
    stack = &chain.stack->AddComponent<TestStack>();
    stack->_stackPieceGap = gap;
    chain.stack->SetActive(true);
    sim.Step();
  }
  // Declared before the chain, which is built from its world; members are constructed in
  // declaration order.
  engine::test::SimWorld sim;
  StackChain chain;
  engine::TailSway* sway = nullptr;
  TestStack* stack = nullptr;
};

TEST(TailStackBehaviourTest, PiecesShowFromTheBottomAndAFullOrEmptyStackChangesNothing) {
  Fixture f(10);
  EXPECT_EQ(f.stack->MaxStackIndex(), 9);
  EXPECT_EQ(f.chain.Shown(), 0);
  int calls = 0;
  // Eleven requests for ten pieces give ten callbacks: a full stack ignores the request and its
  // callback.
  for (int i = 0; i < 11; ++i) f.stack->IncreaseStack([&] { ++calls; });
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(f.chain.Shown(), 10);
  EXPECT_TRUE(f.sway->IsEnabled());
  f.stack->DecreaseStack({});
  EXPECT_FALSE(f.chain.pieces[9]->ActiveSelf());
  EXPECT_TRUE(f.chain.pieces[8]->ActiveSelf());
  calls = 0;
  // Nine pieces are left after the single decrease, giving nine callbacks; the extra decrease on
  // the empty stack adds none.
  f.stack->DecreaseAllStack([&] { ++calls; });
  f.stack->DecreaseStack([&] { ++calls; });
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(f.stack->CurrentStackIndex(), -1);
  EXPECT_FALSE(f.sway->IsEnabled()) << "the last piece gone stops the sway";
}

TEST(TailStackBehaviourTest, TheGapSpacesThePiecesUnlessItIsAtMost0005) {
  const struct {
    float gap;
    float height;  // of every piece but the first above the one below
  } cases[] = {{0.075f, 0.075f}, {0.3f, 0.3f}, {0.005f, 0.5f}, {0, 0.5f}};
  // A gap of exactly 0.005 still counts as no gap, and the pieces keep a spacing of 0.5.
  for (const auto& c : cases) {
    Fixture f(4, c.gap);
    EXPECT_EQ(f.chain.pieces[0]->GetTransform().LocalPosition().y, 0) << c.gap;
    for (int i = 1; i < 4; ++i)
      EXPECT_FLOAT_EQ(f.chain.pieces[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().y, c.height) << c.gap;
  }
}

TEST(TailStackBehaviourTest, ADelayedPieceShowsWhenItsDelayEndsAndRestoreRedrawsTheCount) {
  Fixture f(5);
  f.stack->UpdateStack(true, 0.8f);
  EXPECT_EQ(f.stack->CurrentStackIndex(), 0);
  // The index rose at once; the piece is sampled at 0.7 and 0.9 s around its 0.8 s delay.
  f.sim.RunFor(0.7);
  EXPECT_EQ(f.chain.Shown(), 0);
  f.sim.RunFor(0.2);
  EXPECT_EQ(f.chain.Shown(), 1);

  f.stack->RestoreTo(3);
  EXPECT_EQ(f.chain.Shown(), 3);
  EXPECT_EQ(f.stack->CurrentStackIndex(), 2);
  f.stack->ToggleTailAnimator(false);
  f.stack->RestoreTo(0);
  EXPECT_EQ(f.chain.Shown(), 0);
  EXPECT_EQ(f.stack->CurrentStackIndex(), -1);
  EXPECT_FALSE(f.sway->IsEnabled());
}

}  // namespace
}  // namespace airport::test
