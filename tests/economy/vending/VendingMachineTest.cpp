// Vending machines on the code-made loop level: serving from the slots and the restock, the remote
// switch that hides them, and the pipeline's diversion to them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/VendingLevel.h"

namespace airport {
namespace {

// Runs passengers through vending machines on a loop level made anew for each test. MakeLevel
// first clears away what the base fixture's world holds, then builds the level with the remote
// switch on or off. The tests buy the machines and watch the same few things: how many slots are
// full, how many ticket pieces lie on the pile and which passengers were served. Some call the
// machine directly, others let the simulation run and wait for the serving signal.
class VendingMachineTest : public test::EconomyTest {
 protected:
  void MakeLevel(bool switchOn, test::VendingLevelDef def = {}) {
    // The old level goes before the new one is built, so that two of them never exist side by
    // side.
    level.reset();
    // The worker is reached through a static instance. The one in the base simulation is
    // destroyed, and the step lets that take effect before the new world starts.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    // The new world resets every static: the statistics and the remote settings are bound again.
    def.bindStore = [this, switchOn] {
      // The store must be in place before the statistics are initialized on top of it.
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
      // With the switch off nothing is delivered, so the machines are tested with the setting's
      // default.
      if (switchOn) DeliverRemote(R"({"vendingMachineEnabled": true})");
    };
    level = std::make_unique<test::VendingLevel>(def);
    // Points into the level, so it has to be set again each time a level is made.
    cw = level->loop->cw.get();
  }
  // The level is dropped while the fixture's store, which its statistics were bound to, still
  // exists.
  void TearDown() override { level.reset(); }
  template <class Done>
  bool RunUntil(Done done, double limit) {
    // The limit is in simulated seconds; the tests assert the result, so running out of time fails
    // them.
    return cw->sim().RunUntil(done, limit);
  }
  int Pieces(int machine = 0) const {
    return level->machines[static_cast<std::size_t>(machine)]->GetCollectibleBulkBehaviour()->AmountToSave();
  }
  int FullSlots(int machine = 0) const {
    int n = 0;
    for (const VendingMachineSlotController* s :
         level->machines[static_cast<std::size_t>(machine)]->VendingMachineSlots())
      if (s->IsSlotFull()) ++n;
    return n;
  }

  std::unique_ptr<test::VendingLevel> level;
  test::CharacterWorld* cw = nullptr;
};

TEST_F(VendingMachineTest, ThreeSlotsServeThreeCustomersAndTheFourthWaitsForTheRestock) {
  MakeLevel(true);
  ASSERT_TRUE(level->BuyMachines());
  std::vector<double> servedAt;
  engine::ScopedConnection served =
      QuestPropagation::PassengerProgressPropagation.Add(*cw->level, [&](BuildingType type) {
        if (type == BuildingType::VendingMachine) servedAt.push_back(cw->world().Time().time);
      });
  std::vector<PassengerController*> customers;
  // Four customers fill the four default standing slots but face three products, so the last has
  // to wait for the restock.
  for (int i = 0; i < 4; ++i) customers.push_back(&level->Customer());
  for (PassengerController* p : customers)
    EXPECT_EQ(p->GetComponent<RestaurantCustomerBehaviour>()->CurrentRestaurantProcessStatus(),
              RestaurantProcessStatus::InStandingArea);

  ASSERT_TRUE(RunUntil([&] { return servedAt.size() >= 3; }, 120));
  EXPECT_EQ(FullSlots(), 0);
  // Three customers at two pieces each.
  EXPECT_EQ(Pieces(), 6) << "two pieces a customer";
  int fed = 0;
  for (PassengerController* p : customers) fed += p->GetComponent<RestaurantCustomerBehaviour>()->IsHungry() ? 0 : 1;
  EXPECT_EQ(fed, 3);
  EXPECT_TRUE(level->loop->security->Holds(*customers[0])) << "handed back to the stages, on to security";

  // The extra 60 seconds cover the 20 second restock and the serving that follows.
  ASSERT_TRUE(RunUntil([&] { return servedAt.size() >= 4; }, 60));
  EXPECT_NEAR(servedAt[3] - servedAt[2], 20.0, 0.5) << "the fourth waits at the front for the restock";
  EXPECT_EQ(FullSlots(), 2) << "all three slots refilled at once, then one taken";
  // The fourth customer adds two more pieces to the six.
  EXPECT_EQ(Pieces(), 8);
  EXPECT_TRUE(level->manager->Customers().empty());
}

TEST_F(VendingMachineTest, TheSlotsEmptyFromTheLastFullOne) {
  MakeLevel(true);
  VendingMachineController& machine = *level->machines[0];
  ASSERT_TRUE(level->BuyMachines());
  cw->sim().Step();
  // This passenger is never registered with the manager, so only the direct calls below take
  // anything from the slots.
  PassengerController& p = cw->SpawnPassenger();
  auto* customer = p.GetComponent<RestaurantCustomerBehaviour>();
  // In the order the level added them: coke, coke, coffee.
  const std::vector<VendingMachineSlotController*> slots = machine.VendingMachineSlots();
  machine.TakeItem(p);
  EXPECT_TRUE(slots[0]->IsSlotFull() && slots[1]->IsSlotFull());
  EXPECT_FALSE(slots[2]->IsSlotFull());
  EXPECT_NE(customer->CurrentFoodInHand(), nullptr) << "the customer holds the coffee of the last slot";
  machine.TakeItem(p);
  EXPECT_FALSE(slots[1]->IsSlotFull());
  EXPECT_TRUE(slots[0]->IsSlotFull());
  // Called directly, so the slots fill at once without the wait of the timed restock.
  machine.RestockMachine();
  EXPECT_TRUE(slots[0]->IsSlotFull() && slots[1]->IsSlotFull() && slots[2]->IsSlotFull());
}

TEST_F(VendingMachineTest, WithTheSwitchOffTheMachinesHideAndNobodyIsDivertedToThem) {
  MakeLevel(false);  // the level has run 0.3 s
  EXPECT_FALSE(level->machines[0]->GetGameObject().ActiveSelf()) << "hidden 0.1 s after the start";
  // A hidden machine can still be bought, so the checks below show the effect of the switch and
  // not of an unopened machine.
  ASSERT_TRUE(level->BuyMachines());
  EXPECT_FALSE(level->manager->IsThereAvailablePlaceInVendingMachine());
  ASSERT_TRUE(level->loop->BuyFirstStages());
  bool anyCustomer = false;
  // Looks after each of the 14,400 steps, because a customer could come and go between two checks
  // made further apart.
  for (int i = 0; i < 240 * 60; ++i) {
    cw->sim().Step();
    anyCustomer = anyCustomer || !level->manager->Customers().empty();
  }
  EXPECT_FALSE(anyCustomer);
}

TEST_F(VendingMachineTest, HungryPassengersAfterCheckInAreDivertedAndComeBackFed) {
  MakeLevel(true);
  ASSERT_TRUE(level->BuyMachines());
  ASSERT_TRUE(level->loop->BuyFirstStages());
  int served = 0;
  engine::ScopedConnection signal =
      QuestPropagation::PassengerProgressPropagation.Add(*cw->level, [&](BuildingType type) {
        if (type == BuildingType::VendingMachine) ++served;
      });
  cw->sim().RunFor(240);
  // Which passengers are diverted is left to chance, so the test asks only for at least one.
  EXPECT_GT(served, 0) << "about 15 % of the check-in hand-overs";
  // Compared with the count from the signal, so it holds for any number of customers.
  EXPECT_EQ(Pieces(), 2 * served);
}

}  // namespace
}  // namespace airport
