// Item stacks on the player: flights in and out on the simulated clock, baggage variants and the
// drop-point throws, goods taken out by type and redrawn without gaps, scattering, and the bag the
// tickets pack into meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "tests/characters/support/CarrierLevel.h"

namespace airport::test {
namespace {

// Runs the carried stacks of boxes, bags and goods on a simulated clock and samples them just
// before and just after each expected moment. Pieces enter through a direct stack call or a
// collected event, and leave by throws, by type or by scattering. The stack index changes at once
// while the visible flight and its callback come later, so many tests check both. Carried items
// also pack the tickets into a bag, which opens again after the last good has gone.
class ItemStacksTest : public CarrierLevelTest {
 protected:
  // Simulated seconds, not wall time; tests subtract a start value to get intervals.
  [[nodiscard]] double Now() { return sim().world().Time().time; }
};

TEST_F(ItemStacksTest, AFlyInShowsItsPieceAfterPointEightSecondsAndAFullStackStillFliesAndCallsBack) {
  MakeCarrier();
  std::vector<engine::GameObject*> flown;
  int calls = 0;
  // One box more than the stack holds: with six pieces the index stops at 5, yet seven flights
  // start.
  for (int i = 0; i < kBoxPieces + 1; ++i) {
    auto& box = Piece<HamburgerBoxCollectibleBehaviour>("Box" + std::to_string(i));
    // A scale other than 1 makes it visible that the flight puts the old scale back.
    box.GetTransform().SetLocalScale(engine::Vector3{2, 2, 2});
    flown.push_back(&box.GetGameObject());
    boxes->IncreaseStack(&box.GetGameObject(), [&] { ++calls; });
  }
  EXPECT_EQ(boxes->CurrentStackIndex(), kBoxPieces - 1) << "the index goes up at once, to the capacity";
  EXPECT_TRUE(boxes->IsAnimPlaying());
  // Samples at 0.75, 0.85 and 0.95 s: the piece is still hidden, then shown at 0.8, and the
  // callbacks come after that, between the last two samples.
  sim().RunFor(0.75);
  EXPECT_FALSE(boxes->StackPieces()[0]->GetGameObject().ActiveSelf()) << "shown only when the flight arrives";
  sim().RunFor(0.1);
  EXPECT_TRUE(boxes->StackPieces()[kBoxPieces - 1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(calls, 0);
  sim().RunFor(0.1);
  EXPECT_EQ(calls, kBoxPieces + 1) << "the seventh box flies into the full stack and calls back too";
  EXPECT_FALSE(boxes->IsAnimPlaying());
  for (engine::GameObject* go : flown) {
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().LocalScale().x, 2) << "back at the scale it had";
  }
}

// Throw i starts at 0.15 x i and flies 0.45 s, so five land at 0.45, 0.60, 0.75, 0.90 and 1.05 s.
// The end callback comes at 5 x 0.15 = 0.75 s, counted from the throws and not the landings, so
// two copies are still in the air by then.
TEST_F(ItemStacksTest, ThrowingEveryPieceThrowsOneEachPointFifteenSecondsAndEndsOneIntervalAfterTheLast) {
  MakeCarrier();
  for (int i = 0; i < 5; ++i) boxes->IncreaseStack({});
  const double start = Now();
  std::vector<double> landed;
  double last = -1;
  const engine::Vector3 target{0, 0, 10};
  boxes->DecreaseAllStack(
      target,
      [&](engine::Vector3 at) {
        EXPECT_EQ(at.z, 10);
        landed.push_back(Now() - start);
      },
      [&] { last = Now() - start; });
  sim().RunFor(1.5);
  ASSERT_EQ(landed.size(), 5u);
  for (std::size_t i = 0; i < landed.size(); ++i)
    EXPECT_NEAR(landed[i], 0.15 * static_cast<double>(i) + 0.45, 0.04) << "throw " << i;
  EXPECT_NEAR(last, 0.75, 0.04);
  EXPECT_EQ(boxes->CurrentStackIndex(), -1);
  EXPECT_TRUE(Live(ObjectName::HamburgerBoxForStack).empty()) << "every thrown copy hidden when it landed";
}

TEST_F(ItemStacksTest, CollectedBagsKeepTheirVariantsBottomUpAndTheTicketsPackOnceMeanwhile) {
  // Delivered before the carrier is made, both here and after the restart.
  DeliverRemote(R"({"baggageCarryEnabled":true})");
  MakeCarrier();
  AutoSaveManager::SetAndSave(4);
  const float variants[] = {0.3f, 0.1f, 0.2f};
  for (float v : variants) {
    auto& piece = Piece<BaggageCollectibleBehaviour>("Suitcase");
    // A list of one offset leaves Initialize no choice, so the variant of each bag is known in
    // advance.
    piece._offsets = {v};
    piece.Initialize();
    piece.InvokeCollected(true);
  }
  // Checked before time moves: the tickets pack on collection, not when the bag arrives.
  EXPECT_TRUE(stack->TicketsInTheBag());
  EXPECT_TRUE(bag->ActiveSelf());
  EXPECT_FALSE(collect->IsReadyToSpend) << "a bag closes the spend gate as a ticket does";
  sim().RunFor(1.0);
  EXPECT_EQ(PlayerData::Instance().CollectedBaggageAmount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(bags->PieceOffset(i), variants[i]) << i;

  // A restart redraws three bags from the saved count, with the tickets packed at once.
  SavePass();
  Kill();
  DeliverRemote(R"({"baggageCarryEnabled":true})");
  MakeCarrier(false);
  sim().RunFor(0.2);
  EXPECT_EQ(bags->CurrentStackIndex(), 2);
  EXPECT_TRUE(stack->TicketsInTheBag());
}

// Bag i lands its jump at 0.15 x i + 0.45 s and arrives 2 s later, so four bags jump at 0.45 to
// 0.90 s and arrive at 2.45 to 2.90 s. The last-jump callback comes at 4 x 0.15 = 0.6 s, while
// later bags are still jumping; code that needs the bags in place has to use the arrival callback.
TEST_F(ItemStacksTest, DroppingBagsJumpsEachThenSlidesAndTheLastJumpCallComesBeforeTheBagsArrive) {
  MakeCarrier();
  for (int i = 0; i < 4; ++i) bags->IncreaseStack({});
  const double start = Now();
  std::vector<double> jumps;
  std::vector<double> arrivals;
  double last = -1;
  bags->DecreaseAllStack(
      engine::Vector3{0, 0, 5}, engine::Vector3{0, 0, 9}, [&] { jumps.push_back(Now() - start); },
      [&] { last = Now() - start; },
      [&](engine::Vector3 at) {
        EXPECT_EQ(at.z, 9);
        arrivals.push_back(Now() - start);
      });
  sim().RunFor(3.5);
  ASSERT_EQ(jumps.size(), 4u);
  ASSERT_EQ(arrivals.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(jumps[i], 0.15 * static_cast<double>(i) + 0.45, 0.04) << i;
    EXPECT_NEAR(arrivals[i], 0.15 * static_cast<double>(i) + 2.45, 0.05) << i;
  }
  EXPECT_NEAR(last, 0.6, 0.04);
  EXPECT_LT(last, arrivals.front());
}

// Starts with chocolate, shoes, chocolate from the bottom. The first removal takes the top
// chocolate and leaves chocolate, shoes; the second takes the bottom one, and the shoes move down
// to its place.
TEST_F(ItemStacksTest, GoodsComeOutNewestFirstByTypeAndTheStackShowsTheRestWithoutAGap) {
  MakeCarrier();
  for (StoreItemType type : {StoreItemType::Chocolate, StoreItemType::Shoes, StoreItemType::Chocolate}) {
    goods->IncreaseStack({});
    goods->UpdateFreeStoreItemModel(type);
  }
  // The goods were stacked directly, so the stored count is set to match; a removal then takes it
  // from 3 to 2.
  PlayerData::Instance().SetCollectedFreeShopItemAmount(3);
  EXPECT_EQ(goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::Chocolate), 2);
  EXPECT_EQ(goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::Shoes), 1);
  EXPECT_EQ(goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::AlcoholBottle), 0);

  int calls = 0;
  goods->RemoveFromList(true, StoreItemType::AlcoholBottle, {}, {}, [&](engine::Vector3) { ++calls; });
  EXPECT_EQ(goods->CarriedGoods().size(), 3u) << "a type not carried: nothing, no call";

  goods->RemoveFromList(true, StoreItemType::Chocolate, engine::Vector3{1, 0, 1}, {},
                        [&](engine::Vector3) { ++calls; });
  EXPECT_EQ(ShownGoods(), (std::vector<std::string>{"Chocolate", "Shoes"}));
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 2);
  EXPECT_EQ(Live(ObjectName::StoreItemForStack).size(), 1u) << "the good flies to the shelf";

  // Out of the middle: the good above moves down.
  goods->RemoveFromList(true, StoreItemType::Chocolate, {}, {}, [&](engine::Vector3) { ++calls; });
  EXPECT_EQ(ShownGoods(), (std::vector<std::string>{"Shoes"}));
  // The flight takes 0.45 / 1.5 = 0.3 s. The two calls come from the two chocolates, and the
  // missing type adds none.
  sim().RunFor(0.35);
  EXPECT_EQ(calls, 2) << "goods fly 1.5 times faster: landed within 0.3 s";
  EXPECT_TRUE(Live(ObjectName::StoreItemForStack).empty());
}

TEST_F(ItemStacksTest, TheLastGoodOutUnpacksTheTicketsHalfASecondLater) {
  MakeCarrier();
  // Gives the player tickets, so there is something to pack and unpack.
  AutoSaveManager::SetAndSave(5);
  auto& good = Piece<StoreItemCollectibleBehaviour>("Good");
  good.InvokeFreeShopItemCollected(StoreType::FreeShop, StoreItemType::Shoes);
  EXPECT_TRUE(stack->TicketsInTheBag());
  EXPECT_TRUE(collect->IsReadyToSpend) << "goods leave the spend gate open";
  sim().RunFor(0.7);
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 1);
  EXPECT_EQ(ShownGoods(), (std::vector<std::string>{"Shoes"}));

  goods->RemoveFromList(true, StoreItemType::Shoes, {}, {}, {});
  EXPECT_EQ(goods->CurrentStackIndex(), -1);
  // Sampled 0.45 s and then 0.55 s after the removal, either side of the half second.
  sim().RunFor(0.45);
  EXPECT_TRUE(stack->TicketsInTheBag());
  sim().RunFor(0.1);
  EXPECT_FALSE(stack->TicketsInTheBag());
}

TEST_F(ItemStacksTest, ScatteringDropsACopyOfEachGoodAtItsPlaceAndShowsTheTicketsAQuarterSecondLater) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(5);
  for (StoreItemType type : {StoreItemType::Chocolate, StoreItemType::Shoes}) {
    goods->IncreaseStack({});
    goods->UpdateFreeStoreItemModel(type);
  }
  // Goods stacked directly, without a collected event, so the test packs the tickets itself.
  stack->PutTicketsToBag(false);
  PlayerData::Instance().SetCollectedFreeShopItemAmount(2);
  // Read before the scatter empties the stack, to compare with where the dropped copy appears.
  const engine::Vector3 shoesAt = goods->StackPieces()[1]->GetTransform().Position();

  goods->ScatterObjects(true);
  const auto chocolate = Live(ObjectName::ChocolateForScatter);
  const auto shoes = Live(ObjectName::ShoesForScatter);
  ASSERT_EQ(chocolate.size(), 1u);
  ASSERT_EQ(shoes.size(), 1u);
  EXPECT_EQ(shoes[0]->GetTransform().Position().y, shoesAt.y);
  EXPECT_EQ(goods->CurrentStackIndex(), -1);
  EXPECT_TRUE(goods->CarriedGoods().empty());
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 0);
  // Sampled at 0.2 and 0.3 s, either side of the quarter second.
  sim().RunFor(0.2);
  EXPECT_TRUE(stack->TicketsInTheBag());
  sim().RunFor(0.1);
  EXPECT_FALSE(stack->TicketsInTheBag());

  // The one chocolate still found is the copy from the first scatter.
  goods->ScatterObjects(true);
  EXPECT_EQ(Live(ObjectName::ChocolateForScatter).size(), 1u) << "nothing carried: nothing dropped";
}

TEST_F(ItemStacksTest, ABoxFliesIntoItsStackPacksTheTicketsAndGivesNoTickets) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(5);
  auto& box = Piece<HamburgerBoxCollectibleBehaviour>("Box");
  box.InvokeCollected(true);
  EXPECT_TRUE(stack->TicketsInTheBag());
  EXPECT_TRUE(collect->IsReadyToSpend);
  sim().RunFor(1.0);
  EXPECT_EQ(boxes->CurrentStackIndex(), 0);
  EXPECT_TRUE(boxes->StackPieces()[0]->GetGameObject().ActiveSelf());
  // The balance is still the 5 set at the start, so collecting a box pays nothing.
  EXPECT_EQ(Balance(), 5);
  EXPECT_TRUE(PlayerData::Instance().TruckTutorialCompleted());
}

}  // namespace
}  // namespace airport::test
