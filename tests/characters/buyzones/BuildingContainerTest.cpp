// Buy zones: standing in the zone pays the price step by step on the simulated clock, the first
// landing ticket of the last step opens the building, a press pauses, an empty balance or a shut
// spend gate stalls (never free) until the player comes back, and what was paid stays paid.
#include <gtest/gtest.h>

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "economy/records/BuildingInformation.h"
#include "tests/characters/support/CarrierLevel.h"
#include "ui/hud/BuildingUIElement.h"

namespace airport::test {
namespace {

// Drives the purchase of a building in two ways: by standing the player in its buy zone and by
// calling TryBuy. MakeShop puts the container, a bare building, the price record and the label on
// one object, with the zone as its child; the tests then move the player, advance the clock and
// compare the paid amount with the balance. Paying and opening are separate stages: the paid
// amount moves with each step, while the label and the opening wait for the flying tickets. The
// carrier and the balance are set up before the shop is made.
class TestShop final : public BuildingControllerBase {
  ENGINE_COMPONENT(TestShop, "Tests.TestShop")
};

class BuildingContainerTest : public CarrierLevelTest {
 protected:
  static constexpr engine::Vector3 kZone{0, 0, 0};

  /// A building at the origin priced `price`, its buy zone (Free, 0.5 s, 0.5 s) a 2 x 2 x 2 box there.
  void MakeShop(std::int32_t price) {
    engine::World& w = sim().world();
    engine::GameObject& go = w.CreateGameObject("Shop", &level->GetTransform());
    // Stays off until the price, the label and the zone reference are set, so that switching on
    // finds a finished setup. The step at the end gives the components a frame before a test moves
    // the player.
    go.SetActive(false);
    container = &go.AddComponent<BuildingContainer>();
    shop = &go.AddComponent<TestShop>();
    info = &go.AddComponent<BuildingInformation>();
    info->_id = "shop";
    info->_cost = price;
    label = &go.AddComponent<BuildingUIElement>();
    engine::GameObject& zoneObject = w.CreateGameObject("BuyZone", &go.GetTransform());
    auto& box = zoneObject.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 2, 2});
    zone = &zoneObject.AddComponent<ActivationZoneBehaviour>();
    shop->_closedBuildingActivationZone = &zoneObject;
    // Both signals belong to the class and not to one container, so a second container in the same
    // test would move these counters too.
    spent = BuildingContainer::OnTicketSpent.Add(engine::World::CurrentOwner(), [this] { ++spentRaised; });
    stopped = BuildingContainer::OnTicketSpentComplete.Add(engine::World::CurrentOwner(), [this] { ++stopRaised; });
    go.SetActive(true);
    sim().Step();
  }
  void Enter() { player->GetTransform().SetPosition(kZone); }
  void Leave() { player->GetTransform().SetPosition(kPlayerStart); }
  /// Runs frame by frame for `seconds`, counting the frames in which the paid amount moved.
  int RunCountingSteps(double seconds) {
    int steps = 0;
    std::int32_t last = info->TicketsSpent;
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      sim().Step();
      if (info->TicketsSpent != last) ++steps;
      last = info->TicketsSpent;
    }
    return steps;
  }

  BuildingContainer* container = nullptr;
  TestShop* shop = nullptr;
  BuildingInformation* info = nullptr;
  BuildingUIElement* label = nullptr;
  ActivationZoneBehaviour* zone = nullptr;
  int spentRaised = 0;
  // Also moves when a payment pauses or stalls, so a raised count does not mean that the price is
  // covered.
  int stopRaised = 0;
  engine::Connection spent;
  engine::Connection stopped;
};

// The rows sit on both sides of each boundary: 99 and 100 split 1 from 2, 199 and 200 split 2 from
// 3, 399 and 400 split 3 from 6.
TEST(BuildingContainerMultiplier, GrowsWithThePrice) {
  const struct {
    std::int32_t price;
    std::int32_t multiplier;
  } cases[] = {{1, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {399, 3}, {400, 6}, {5000, 6}};
  for (const auto& c : cases) EXPECT_EQ(BuildingContainer::MultiplierFor(c.price), c.multiplier) << c.price;
}

TEST_F(BuildingContainerTest, StandingStillPaysFourHundredInSixtySevenStepsAndTheFirstLandingOfTheLastOpens) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(1000);
  MakeShop(400);
  EXPECT_EQ(label->Text(), "400");
  EXPECT_FLOAT_EQ(label->Fill(), 0);
  const std::int32_t level0 = PlayerData::Instance().PlayerLevel();
  Enter();
  sim().RunFor(0.45);
  EXPECT_EQ(info->TicketsSpent, 0) << "the countdown runs first";
  // A price of 400 has multiplier 6: 66 x 6 = 396, then a last step of 4 so that the price is not
  // exceeded. At one step a frame, 67 steps take about 1.1 s and fit in this run together with the
  // rest of the countdown.
  const int steps = RunCountingSteps(1.5);
  EXPECT_EQ(steps, 67) << "66 steps of 6 and the 4 that remain, one a frame";
  EXPECT_EQ(info->TicketsSpent, 400);
  EXPECT_EQ(Balance(), 600);
  EXPECT_EQ(spentRaised, 1);
  EXPECT_EQ(SavedBalance(), 600) << "saved at once when complete";

  // The last step falls near 1.6 s (0.5 s of countdown and 67 frames) and its tickets land near
  // 2.3 s. The clock now stands at about 1.95 s, between the two.
  EXPECT_FALSE(shop->IsActivated) << "paid, but the last step's tickets are still flying";
  EXPECT_NE(label->Text(), "0") << "the label follows the landings, 0.7 s behind the steps";
  sim().RunUntil([&] { return shop->IsActivated; }, 1.0);
  EXPECT_TRUE(shop->IsActivated);
  EXPECT_EQ(label->Text(), "0");
  EXPECT_FLOAT_EQ(label->Fill(), 1);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level0 + 1);
  EXPECT_FALSE(container->IsPaying());
  EXPECT_GE(stopRaised, 1);
  sim().RunFor(1.0);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), level0 + 1) << "the building opens once";
}

TEST_F(BuildingContainerTest, BuyingOutrightPaysOpensAndSignalsTheOpeningOnce) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(100);
  MakeShop(60);
  int opened = 0;
  engine::ScopedConnection c = container->BuildingActivationSucceededPropagation.Add([&] { ++opened; });
  ASSERT_TRUE(container->TryBuy());
  EXPECT_TRUE(shop->IsActivated);
  EXPECT_EQ(Balance(), 40);
  EXPECT_EQ(opened, 1) << "as when bought through the zone";
  EXPECT_FALSE(container->TryBuy()) << "already open";
  EXPECT_EQ(opened, 1);
}

TEST_F(BuildingContainerTest, AnEmptyBalanceStallsAtWhatWasPaidAndReEntryGoesOnFromThere) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(10);
  MakeShop(400);
  Enter();
  sim().RunFor(2.0);
  // The second step would be 6 but is cut to the 4 tickets left in the balance.
  EXPECT_EQ(info->TicketsSpent, 10) << "two steps: 6 and 4";
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(label->Text(), "390");
  EXPECT_FALSE(shop->IsActivated);
  EXPECT_GE(stopRaised, 1);

  AutoSaveManager::SetAndSave(1000);
  sim().RunFor(1.0);
  EXPECT_EQ(info->TicketsSpent, 10) << "staying inside does not start again";
  Leave();
  // Staying out for 0.6 s outlasts the zone's 0.5 s re-activation wait; an earlier return would be
  // ignored. Only the missing 390 is then taken from the 1000.
  sim().RunFor(0.6);
  Enter();
  sim().RunFor(3.0);
  EXPECT_EQ(info->TicketsSpent, 400);
  EXPECT_EQ(Balance(), 610);
  EXPECT_TRUE(shop->IsActivated);
}

TEST_F(BuildingContainerTest, APressPausesThePaymentAndReleasingResumesIt) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(1000);
  MakeShop(400);
  Enter();
  sim().RunFor(0.6);
  const std::int32_t before = info->TicketsSpent;
  ASSERT_GT(before, 0);
  ASSERT_TRUE(container->IsSpendingTicket());
  // The flag is static and outlives the test, so it must be false again at the end. No ASSERT
  // stands between here and that reset, since a failing one would return early and leave it set.
  InputController::IsPressed = true;
  sim().RunFor(0.1);
  const std::int32_t paused = info->TicketsSpent;
  EXPECT_LE(paused - before, 6) << "at most the step already under way";
  EXPECT_FALSE(container->IsSpendingTicket());
  EXPECT_EQ(stopRaised, 1);
  sim().RunFor(0.5);
  EXPECT_EQ(info->TicketsSpent, paused);
  InputController::IsPressed = false;
  sim().RunFor(0.1);
  EXPECT_GT(info->TicketsSpent, paused);
  // Raised once for each start of spending, not for each step: the first start and the resume make
  // 2.
  EXPECT_EQ(spentRaised, 2);
}

TEST_F(BuildingContainerTest, ACollectDuringThePaymentStallsItAndNothingIsPaidForFree) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(1000);
  MakeShop(400);
  Enter();
  sim().RunFor(0.6);
  collect->OnCollected();  // a pile walked over: the spend gate shuts for 1 s
  sim().Step();
  const std::int32_t paid = info->TicketsSpent;
  const std::int32_t balance = Balance();
  EXPECT_EQ(paid + balance, 1000) << "every paid ticket came from the balance";
  sim().RunFor(2.0);
  EXPECT_EQ(info->TicketsSpent, paid) << "stalled, also after the gate opened again";
  EXPECT_FALSE(shop->IsActivated);
  Leave();
  sim().RunFor(0.6);
  Enter();
  sim().RunFor(3.0);
  EXPECT_TRUE(shop->IsActivated);
  // 1000 - 400: the stall neither lost what was paid nor charged it twice.
  EXPECT_EQ(Balance(), 600);
}

TEST_F(BuildingContainerTest, LeavingStopsThePaymentAndKeepsWhatWasPaid) {
  MakeCarrier();
  AutoSaveManager::SetAndSave(1000);
  MakeShop(400);
  Enter();
  sim().RunFor(0.7);
  // About 0.2 s of payment, some 12 steps of 6, is far short of 400, so the player leaves in the
  // middle of it.
  Leave();
  sim().Step();
  const std::int32_t paid = info->TicketsSpent;
  EXPECT_GT(paid, 0);
  EXPECT_LT(paid, 400);
  EXPECT_FALSE(container->IsPaying());
  // One second outlasts the 0.7 s flight, so the label has caught up with the paid amount by the
  // check below.
  sim().RunFor(1.0);
  EXPECT_EQ(info->TicketsSpent, paid);
  EXPECT_EQ(label->Text(), std::to_string(400 - paid)) << "the flying tickets still land";
}

}  // namespace
}  // namespace airport::test
