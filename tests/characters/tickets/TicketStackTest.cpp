// The ticket stack: its height follows the balance, a buy-zone step flies at most the pieces shown,
// and the profit boost turns one collected piece into several gains.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/characters/support/StackChain.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport {
namespace {

// Checks how many pieces the stack shows for a given balance and what happens to them on a spend
// or a collect. CurrentStackIndex is the zero-based index of the top piece, so -1 means empty and
// 49 a full stack of 50. A spend lowers the index at once, while its callbacks run later, as the
// flying pieces land. Setting the balance directly does not stand in for a redraw, so tests call
// Restore where they need one.
class TicketStackTest : public test::TicketLevelTest {};

TEST_F(TicketStackTest, TheHeightFollowsTheBalanceInTicketValuesUpToTheCapacity) {
  DeliverRemote(R"({"incomeValuePercentage":100})");  // ticket value 5
  MakeLevel(true);
  StartLevel();
  const struct {
    // Part of a ticket value still takes a piece: 12 / 5 gives 2.4, shown as 3. 251 would need 51
    // and is held to the capacity of 50.
    std::int32_t balance;
    std::int32_t pieces;
  } cases[] = {{12, 3}, {0, 0}, {5, 1}, {250, 50}, {251, 50}, {100000, 50}};
  for (const auto& c : cases) {
    AutoSaveManager::SetCollectedTicketAmount(c.balance);
    stack->Restore();
    EXPECT_EQ(stack->CurrentStackIndex() + 1, c.pieces) << c.balance;
  }
}

TEST_F(TicketStackTest, TheStartRedrawsTheStackFromTheSavedBalance) {
  PlayerData::Instance().SetCollectedTicketAmount(7);
  MakeLevel(true);
  // No Restore here: the redraw to 7 pieces has to come from the start itself.
  sim().RunFor(0.2);
  EXPECT_EQ(stack->CurrentStackIndex(), 6);
}

TEST_F(TicketStackTest, PayingDownAFullStackHidesPiecesOnlyBelowItsCapacityAndFliesOnlyShownPieces) {
  MakeLevel(true);
  StartLevel();
  AutoSaveManager::SetAndSave(51);
  ASSERT_EQ(stack->CurrentStackIndex(), 49);
  int landed = 0;
  ASSERT_TRUE(collect->SpendTicket(
      nullptr, [&] { ++landed; }, 0.01f, 1, 1));
  EXPECT_EQ(stack->CurrentStackIndex(), 49) << "balance 50 still fills the 50 pieces";
  ASSERT_TRUE(collect->SpendTicket(
      nullptr, [&] { ++landed; }, 0.01f, 1, 1));
  EXPECT_EQ(stack->CurrentStackIndex(), 48) << "balance 49 hides the top piece";

  AutoSaveManager::SetAndSave(3);
  // Lets the two earlier flights land before the counter is cleared, or their callbacks would be
  // counted with the next spend.
  sim().RunFor(0.8);
  landed = 0;
  // Pays 3 and asks for 6 flights.
  ASSERT_TRUE(collect->SpendTicket(
      nullptr, [&] { ++landed; }, 0.01f, 3, 6));
  EXPECT_EQ(stack->CurrentStackIndex(), -1);
  sim().RunFor(0.8);
  EXPECT_EQ(landed, 3) << "six flights asked of three pieces: three fly, three do nothing";
  EXPECT_EQ(Balance(), 0);
}

TEST_F(TicketStackTest, WithTheProfitBoostOnePilePieceGivesThreeGainsAndLeavesTheCountOnce) {
  MakeLevel(true);
  CollectibleBulkBehaviour& pile = MakePile("pile");
  StartLevel();
  for (int i = 0; i < 2; ++i) collect->SpawnCollectible(engine::Vector3{3, 0, 3}, &pile);
  sim().RunFor(0.6);
  CollectibleManager::IsProfitActive = true;
  pile.Collect();
  // Counts pile pieces, not gains. If each of the six gains took one off, the pile's count would
  // fall by 6 for 2 tickets.
  EXPECT_EQ(pile.InFlight(), 2);
  sim().RunFor(0.95);
  EXPECT_EQ(Balance(), 6);
  EXPECT_EQ(stack->CurrentStackIndex(), 5);
  EXPECT_EQ(pile.InFlight(), 0);
  sim().RunForScaled(1.05);
  EXPECT_EQ(SavedPile("pile"), 0);
  EXPECT_EQ(SavedBalance(), 6);
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

// Runs the stack on a chain of real piece objects, so its capacity comes from their number and
// their visibility can be checked.
class TicketStackPiecesTest : public test::TicketLevelTest {
 protected:
  // The level comes first because the chain hangs under it. The bag is assigned before the stack
  // is activated, and StartLevel then runs the first frames. The fixture keeps ownership of the
  // chain; chainOut only borrows it.
  TicketStackBehaviour& MakeStackWithPieces(int pieces, test::StackChain*& chainOut) {
    MakeLevel(false);
    chain = std::make_unique<test::StackChain>(sim().world(), pieces, &level->GetTransform());
    bag = &sim().world().CreateGameObject("Bag", &chain->stack->GetTransform());
    bag->SetActive(false);
    TicketStackBehaviour& s = chain->stack->AddComponent<TicketStackBehaviour>();
    s._ticketBag = bag;
    chain->stack->SetActive(true);
    StartLevel();
    chainOut = chain.get();
    return s;
  }
  std::unique_ptr<test::StackChain> chain;
  engine::GameObject* bag = nullptr;
};

TEST_F(TicketStackPiecesTest, ShownPiecesFollowGainsAndSpendsAndTheBagHidesThemWithoutLosingTheCount) {
  test::StackChain* c = nullptr;
  TicketStackBehaviour& s = MakeStackWithPieces(10, c);
  EXPECT_EQ(s.MaxStackIndex(), 9) << "the capacity is the content's pieces";
  const struct {
    std::int32_t balance;
    int shown;
  } cases[] = {{4, 4}, {0, 0}, {10, 10}, {37, 10}, {9, 9}};
  // 37 needs more than the 10 pieces there are and fills them all; the last row leaves 9 for the
  // spend below.
  for (const auto& k : cases) {
    AutoSaveManager::SetAndSave(k.balance);
    s.Restore();
    EXPECT_EQ(c->Shown(), k.shown) << k.balance;
  }
  ASSERT_TRUE(collect->SpendTicket(nullptr, {}, 0.01f, 1, 1));
  EXPECT_EQ(c->Shown(), 8);

  s.PutTicketsToBag(true);
  // A second call while the tickets are already being packed must change nothing.
  s.PutTicketsToBag(true);
  sim().RunFor(0.5);  // the pack animation switches the pieces off one by one
  EXPECT_TRUE(s.TicketsInTheBag());
  EXPECT_TRUE(bag->ActiveSelf());
  for (engine::MeshRenderer* r : c->renderers) EXPECT_FALSE(r->IsEnabled());
  EXPECT_EQ(s.CurrentStackIndex(), 7);
  s.ReturnTicketsFromBag();
  EXPECT_FALSE(bag->ActiveSelf());
  // All ten renderers are on again although only 8 pieces are shown: the bag works on the
  // renderers, and the count is kept apart from them.
  for (engine::MeshRenderer* r : c->renderers) EXPECT_TRUE(r->IsEnabled());
  EXPECT_EQ(c->Shown(), 8);
}

}  // namespace
}  // namespace airport
