// Stores on the code-made loop level: a customer's walk from the standing slot through a shelf and a
// cash desk back to the stages, the manager's choices and staffing answers, and what is saved.
#include <gtest/gtest.h>

#include <memory>

#include "characters/staff/EmployeeController.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/ShelfTrigger.h"
#include "economy/stores/StoreExitBehaviour.h"
#include "economy/stores/StoreInventoryController.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/StoreLevel.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

// Drives whole store levels through simulated time and checks what customers, shelves, desk,
// warehouse and carried goods look like afterwards. SetUp builds a default level, and a test that
// needs more shelves, a warehouse or a player builds its own in its place. Most tests then buy the
// store, stock shelves by index, ask for a customer and step the world until a state is reached.
// The level owns everything, and the world pointer beside it is only a shortcut into it, so both
// change together. Saved counts are read separately from live counts, because the two can differ.
class StoreTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  // Releases the level while the fixture is still whole. From here on cw points to nothing usable.
  void TearDown() override { level.reset(); }

  // Can be called repeatedly within a test: each call throws away the current level, so references
  // taken from the old one must not be used afterwards.
  void MakeLevel(test::StoreLevelDef def = {}) {
    level.reset();
    // A worker left from the previous level goes too, and the step lets its destruction take
    // effect before the new level is built.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    // The callback captures the fixture, which outlives the level. The store has to be set before
    // Initialize reads the player's stats.
    def.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    level = std::make_unique<test::StoreLevel>(def);
    // Not owned: it must be fetched again after each rebuild, since the old world goes with the
    // old level.
    cw = level->loop->cw.get();
  }
  void Run(double seconds) { cw->sim().RunFor(seconds); }
  /// Runs until `done` holds or `limit` seconds have passed; the seconds it took.
  template <class Done>
  double RunUntil(Done done, double limit = 60) {
    // The condition is tested before each step, so one that already holds costs no time. Reaching
    // the limit is not reported as a failure, which is why callers check the condition again
    // afterwards.
    const double start = cw->world().Time().time;
    while (!done() && cw->world().Time().time - start < limit) cw->sim().Step();
    return cw->world().Time().time - start;
  }
  // Counts the pieces by what the desk's pile would save, so tests on payment need no access to
  // the single pieces.
  int DeskPieces() const { return level->desk->GetCollectibleBulkBehaviour()->AmountToSave(); }

  std::unique_ptr<test::StoreLevel> level;
  test::CharacterWorld* cw = nullptr;
};

// One good in stock and a worked desk mean the customer meets no shortage on the way, so each
// stage can be checked in turn: standing slot, shelf, desk, gate.
TEST_F(StoreTest, ACustomerTakesOneGoodPaysTwoPiecesAndGoesBackToTheStagesDone) {
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 1);
  ASSERT_EQ(test::StoreLevel::SavedCount(test::StoreLevel::ShelfPileId(0)), 1);
  level->desk->OnCharacterEnterForProcess(true);  // the player on the desk's work spot
  int paid = 0;
  // The scoped connection ends with the test, before the counter it captures goes out of use. The
  // type check inside runs for each raise, not just the first.
  engine::ScopedConnection signal = QuestPropagation::PassengerProgressCashKitchenDeskPropagation.Add(
      *cw->level, [&](MissionStageType, BuildingType type) {
        EXPECT_EQ(type, BuildingType::FreeShop);
        ++paid;
      });

  PassengerController& p = level->Customer();
  auto* customer = p.GetComponent<StoreCustomerBehaviour>();
  // This flag is already true when the customer is handed over, so it cannot serve as the sign
  // that shopping has ended. The later checks use status, stage and place instead.
  EXPECT_TRUE(customer->IsShopDone);
  EXPECT_EQ(customer->CurrentStoreProcessStatus(), StoreProcessStatus::InStandingArea);
  EXPECT_FALSE(customer->CurrentPlace()->IsIndexAvailable(customer->CurrentPlaceLocationData()->index))
      << "the standing slot is marked taken";

  RunUntil([&] { return customer->CurrentItemInHand() != nullptr; });
  // Stops the test if the wait ran out, because the next lines dereference the item.
  ASSERT_NE(customer->CurrentItemInHand(), nullptr);
  EXPECT_EQ(customer->CurrentItemInHand(), customer->_alcoholBottle.Get());
  EXPECT_TRUE(customer->CurrentItemInHand()->ActiveSelf());
  EXPECT_EQ(level->shelves[0]->StockCount(), 0);
  // No save is requested in between, so taking the good must itself lower the saved number from 1
  // to 0.
  EXPECT_EQ(test::StoreLevel::SavedCount(test::StoreLevel::ShelfPileId(0)), 0) << "the saved pile drops by one";

  RunUntil([&] { return level->loop->gates->Holds(p); });
  EXPECT_TRUE(level->loop->gates->Holds(p)) << "handed back to the stages, on to the gate";
  // One good leaves two pieces on the desk but raises the progress signal once, so pieces and
  // signals must not be counted as the same thing.
  EXPECT_EQ(DeskPieces(), 2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(customer->CurrentStoreProcessStatus(), StoreProcessStatus::Outside);
  EXPECT_EQ(customer->CurrentStoreStage(), StoreStage::None);
  EXPECT_EQ(customer->CurrentPlace(), nullptr);
  EXPECT_FALSE(customer->CurrentPlaceLocationData().has_value());
  EXPECT_FALSE(customer->_alcoholBottle->ActiveSelf()) << "the good is no longer shown";
  EXPECT_TRUE(level->store->StoreCustomers().empty());
}

// Holds the same customer twice, first by missing stock and then by a missing worker, and lifts
// each block separately to show that it was the cause.
TEST_F(StoreTest, AnEmptyShelfAndAnUnworkedDeskHoldTheirCustomerUntilTheyCanServe) {
  ASSERT_TRUE(level->BuyStore());
  PassengerController& p = level->Customer();
  auto* customer = p.GetComponent<StoreCustomerBehaviour>();
  // Long enough for the walk to the shelf, so what is checked is a customer waiting at the front
  // and not one still on its way.
  Run(40);
  EXPECT_EQ(customer->CurrentStoreProcessStatus(), StoreProcessStatus::InProcess);
  EXPECT_EQ(customer->CurrentStoreStage(), StoreStage::Shelf);
  EXPECT_EQ(customer->CurrentItemInHand(), nullptr) << "no good to take";

  level->Restock(0, 1);
  RunUntil([&] { return customer->CurrentStoreStage() == StoreStage::CashDesk; });
  ASSERT_EQ(customer->CurrentStoreStage(), StoreStage::CashDesk);
  Run(20);
  EXPECT_EQ(customer->CurrentStoreProcessStatus(), StoreProcessStatus::InProcess);
  EXPECT_EQ(DeskPieces(), 0) << "nobody works the desk";

  level->desk->OnCharacterEnterForProcess(true);
  // Taken after the player steps on. The limit below is the 0.75 s wait plus 0.25 s of slack, so a
  // desk that restarted a longer wait would fail.
  const double start = cw->world().Time().time;
  RunUntil([&] { return DeskPieces() == 2; }, 5);
  EXPECT_EQ(DeskPieces(), 2);
  EXPECT_LE(cw->world().Time().time - start, 0.75 + 0.25) << "the pieces drop once the player steps on";
}

// With 3 and 7 goods the first customer goes to shelf 1. The second goes to shelf 0 although shelf
// 1 still has more stock, so stock is not the only thing that decides.
TEST_F(StoreTest, TwoWaitingCustomersGoToTheFullestShelfFirst) {
  test::StoreLevelDef def;
  def.shelves = 2;
  MakeLevel(def);
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 3);
  level->Restock(1, 7);
  PassengerController& first = level->Customer();
  PassengerController& second = level->Customer();
  // Places are compared only after both have left the standing area, since until then a customer's
  // place is still its standing slot.
  RunUntil([&] {
    return first.GetComponent<StoreCustomerBehaviour>()->CurrentStoreProcessStatus() !=
               StoreProcessStatus::InStandingArea &&
           second.GetComponent<StoreCustomerBehaviour>()->CurrentStoreProcessStatus() !=
               StoreProcessStatus::InStandingArea;
  });
  EXPECT_EQ(first.GetComponent<StoreCustomerBehaviour>()->CurrentPlace(), level->shelves[1]->GetQueueManager());
  EXPECT_EQ(second.GetComponent<StoreCustomerBehaviour>()->CurrentPlace(), level->shelves[0]->GetQueueManager());
}

TEST_F(StoreTest, AStoreThatCannotServeTakesNoDivertedPassenger) {
  // The store and its shelf open, the desk not: a customer would hold its good for good.
  AutoSaveManager::GainAndSave(1'000'000);
  // Buys the store and shelf one by one rather than through BuyStore, which would leave no closed
  // desk to test.
  ASSERT_TRUE(test::LoopLevel::Buy(*level->storeBuilding) && test::LoopLevel::Buy(*level->shelves[0]));
  EXPECT_TRUE(level->store->IsStoreActive());
  EXPECT_FALSE(level->store->CanServe());
  ASSERT_TRUE(level->loop->BuyFirstStages());
  level->Restock(0, 10);
  bool anyCustomer = false;
  // Steps singly for 14,400 steps instead of one long run, so a customer who enters and leaves
  // again between two checks cannot be missed.
  for (int i = 0; i < 240 * 60; ++i) {
    cw->sim().Step();
    anyCustomer = anyCustomer || !level->store->StoreCustomers().empty();
  }
  EXPECT_FALSE(anyCustomer);
  // A second proof that nobody shopped: the stock is untouched.
  EXPECT_EQ(level->shelves[0]->StockCount(), 10);

  // Once the desk opens the same flow sends shoppers in, and every one comes out paid.
  ASSERT_TRUE(test::LoopLevel::Buy(*level->desk));
  EXPECT_TRUE(level->store->CanServe());
  level->desk->OnCharacterEnterForProcess(true);
  Run(240);
  const int sold = 10 - level->shelves[0]->StockCount();
  EXPECT_GT(sold, 0);
  // Customers still inside may hold a good they have not paid for, so they are taken off first.
  // With 6 sold and 1 customer inside, at least 10 pieces must lie on the desk. It is a lower
  // bound because that customer may have paid already.
  EXPECT_GE(DeskPieces(), 2 * (sold - static_cast<int>(level->store->StoreCustomers().size())));
}

// The shot hangs on a saved player flag, so the test needs one customer to set it and a second to
// show that it stays used up.
TEST_F(StoreTest, TheFirstCustomerSentToAShelfSetsTheShownFlagOnceWithAThreeSecondCameraShot) {
  auto& camera = cw->world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
  ASSERT_TRUE(level->BuyStore());
  Run(2.1);  // the rig allows shots 2 s after its start
  EXPECT_FALSE(PlayerData::Instance().FirstCustomerShown());
  PassengerController& p = level->Customer();
  RunUntil([&] {
    return p.GetComponent<StoreCustomerBehaviour>()->CurrentStoreProcessStatus() != StoreProcessStatus::InStandingArea;
  });
  EXPECT_TRUE(PlayerData::Instance().FirstCustomerShown());
  EXPECT_EQ(camera.TutorialTarget(), &p.GetTransform()) << "the camera follows the first customer";
  // Just past the three seconds, so the target must have been released by now.
  Run(3.1);
  EXPECT_EQ(camera.TutorialTarget(), nullptr);
  PassengerController& q = level->Customer();
  RunUntil([&] {
    return q.GetComponent<StoreCustomerBehaviour>()->CurrentStoreProcessStatus() != StoreProcessStatus::InStandingArea;
  });
  EXPECT_EQ(camera.TutorialTarget(), nullptr) << "no shot for a later customer";
}

// Interrupts a customer between shelf and desk, the one moment when a good is in hand and no
// normal exit has cleared it.
TEST_F(StoreTest, ACustomerPooledWhileCarryingAGoodShowsNoGoodWhenUsedAgain) {
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 1);
  PassengerController& p = level->Customer();
  auto* customer = p.GetComponent<StoreCustomerBehaviour>();
  RunUntil([&] { return customer->CurrentItemInHand() != nullptr; });
  ASSERT_NE(customer->CurrentItemInHand(), nullptr);
  // The passenger is reset before it goes back to the pool, and the step gives the return a frame
  // to settle. The checks then cover the good, the status, the place and the done flag, which must
  // all be back at their start values.
  p.ResetPassenger();
  cw->pool->ReturnToPool(&p.GetGameObject());
  cw->sim().Step();
  EXPECT_FALSE(customer->_alcoholBottle->ActiveSelf());
  EXPECT_FALSE(customer->IsShopDone);
  EXPECT_EQ(customer->CurrentStoreProcessStatus(), StoreProcessStatus::None);
  EXPECT_EQ(customer->CurrentPlace(), nullptr);
}

TEST_F(StoreTest, StaffingAnswersFollowTheOpenedAndStaffedBuildings) {
  test::StoreLevelDef def;
  def.shelves = 5;
  // Reads cw when called, not when defined, so the same helper works for each level built later in
  // the test.
  auto staff = [&](BuildingControllerBase& b) {
    auto& e = cw->world().CreateGameObject("Staff", &cw->level->GetTransform()).AddComponent<EmployeeController>();
    b.AssignEmployee(&e, false);
  };
  struct Case {
    int opened;
    int staffed;
    bool canHire;
  };
  // Opened and staffed shelves: fewer staffed than opened and fewer than 3.
  for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{5, 3, false}, Case{5, 2, true}}) {
    // A new level for each row keeps the opened and staffed counts from adding up. Five opened
    // with three staffed gives false through the limit of 3, while two and two gives false because
    // no opened shelf is left over.
    MakeLevel(def);
    AutoSaveManager::GainAndSave(1'000'000);
    for (int i = 0; i < c.opened; ++i) ASSERT_TRUE(test::LoopLevel::Buy(*level->shelves[static_cast<std::size_t>(i)]));
    for (int i = 0; i < c.staffed; ++i) staff(*level->shelves[static_cast<std::size_t>(i)]);
    EXPECT_EQ(level->store->CanHireShelfEmployee(), c.canHire) << c.opened << " opened, " << c.staffed << " staffed";
  }

  MakeLevel(def);
  AutoSaveManager::GainAndSave(1'000'000);
  StoreManager& store = *level->store;
  EXPECT_EQ(store.GetEmployeeNeededType(StoreType::FreeShop), EmployeeType::None) << "nothing opened";
  ASSERT_TRUE(test::LoopLevel::Buy(*level->shelves[0]));
  EXPECT_EQ(store.GetEmployeeNeededType(StoreType::FreeShop), EmployeeType::FreeShopShelfEmployee);
  EXPECT_EQ(store.CanHireEmployeeBuildings(StoreType::FreeShop, EmployeeType::FreeShopShelfEmployee),
            level->shelves[0]);
  ASSERT_TRUE(test::LoopLevel::Buy(*level->desk));
  // The shelf is still unstaffed here, so this shows an order of preference and not just the only
  // open position.
  EXPECT_EQ(store.GetEmployeeNeededType(StoreType::FreeShop), EmployeeType::FreeShopCashDeskEmployee) << "a desk wins";
  EXPECT_EQ(store.CanHireEmployeeBuildings(StoreType::FreeShop, EmployeeType::FreeShopCashDeskEmployee), level->desk);
  // A lookup must match in both store and employee type: the first call has the wrong store, the
  // second the wrong job, and both give null though the desk is free.
  EXPECT_EQ(store.CanHireEmployeeBuildings(StoreType::Cloth, EmployeeType::FreeShopCashDeskEmployee), nullptr);
  EXPECT_EQ(store.CanHireEmployeeBuildings(StoreType::FreeShop, EmployeeType::ClothingStoreCashDeskEmployee), nullptr);
  // A number cast to the enum checks that a store type without staff answers None.
  EXPECT_EQ(store.GetEmployeeNeededType(static_cast<StoreType>(7)), EmployeeType::None);
  staff(*level->desk);
  staff(*level->shelves[0]);
  EXPECT_EQ(store.GetEmployeeNeededType(StoreType::FreeShop), EmployeeType::None);
  // One at the desk and one at the shelf.
  EXPECT_EQ(store.GetNumberOfEmployeeCountOnRestaurant(), 2);
}

// Each shelf is ruled out for a different reason: shelf 0 is full and shelf 1 is being restocked,
// which leaves shelf 2 as the only answer.
TEST_F(StoreTest, TheStockOutSearchTakesOpenedShelvesWithRoomAndNoRestockingNearestFirst) {
  test::StoreLevelDef def;
  def.shelves = 3;
  MakeLevel(def);
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 10);  // full
  level->shelves[1]->ProcessStartedForStack = true;
  ShelfController* found = nullptr;
  ASSERT_TRUE(level->store->TryGetStockOutShelf(found));
  EXPECT_EQ(found, level->shelves[2]);
  level->shelves[1]->ProcessStartedForStack = false;
  ASSERT_TRUE(level->store->TryGetStockOutShelf(found));
  EXPECT_EQ(found, level->shelves[1]) << "list order without an employee";
  auto& near2 = cw->world().CreateGameObject("Worker", &cw->level->GetTransform()).AddComponent<EmployeeController>();
  // Half a unit from shelf 2, so distance now favours it over shelf 1, which comes first in list
  // order.
  near2.GetTransform().SetPosition(level->shelves[2]->GetTransform().Position() + engine::Vector3{0.5f, 0, 0});
  ASSERT_TRUE(level->store->TryGetStockOutShelf(found, &near2));
  EXPECT_EQ(found, level->shelves[2]) << "nearest first with an employee";
  level->Restock(1, 10);
  level->Restock(2, 10);
  // With all three at 10 there is no room anywhere, so the search reports failure even with an
  // employee given.
  EXPECT_FALSE(level->store->TryGetStockOutShelf(found, &near2));
}

TEST_F(StoreTest, TheWarehouseOpensWithItsFirstShelfAndRefillsItselfUncounted) {
  test::StoreLevelDef def;
  def.withWarehouse = true;
  MakeLevel(def);
  // Time passes before anything is bought, so an empty pile here shows the spawner is really off
  // and not merely slow to start.
  Run(2);
  EXPECT_FALSE(level->spawner->GetGameObject().ActiveSelf()) << "closed until a customer shelf opens";
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 0);
  ASSERT_TRUE(level->BuyStore());
  cw->sim().Step();
  EXPECT_TRUE(level->storage->IsOpen());
  EXPECT_TRUE(level->spawner->GetGameObject().ActiveSelf());
  Run(0.45);
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 0) << "the spawner starts 0.5 s after the opening";
  Run(2);
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 20) << "a good every 3.5 frames up to the maximum";
  // Goods taken out are replaced by themselves.
  for (int i = 0; i < 5; ++i)
    level->warehousePile->RemoveCurrentCollectible(level->warehousePile->GetCurrentCollectible());
  // Checked without a step in between, so the spawner has had no chance to replace the five goods
  // yet.
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 15);
  Run(1);
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 20);
  // The save is forced while the pile holds 20, so a saved count of 0 comes from the pile being
  // left out and not from its being empty.
  level->warehousePile->AutoSave();
  EXPECT_EQ(test::StoreLevel::SavedCount(test::StoreLevel::kWarehousePileId), 0) << "warehouse goods are not saved";
}

TEST_F(StoreTest, AWarehousePileHandsOverWhatTheGoodsStackCanTakeAndKeepsTheRest) {
  test::StoreLevelDef def;
  def.withWarehouse = true;
  def.withPlayer = true;
  MakeLevel(def);
  ASSERT_TRUE(level->BuyStore());
  Run(3);
  CollectibleBulkBehaviour& pile = *level->warehousePile;
  ASSERT_EQ(pile.CurrentCollectibleCount(), 20);
  // The pile and the stack are compared before the next step, so the split is exact: 8 of 20 go
  // over and 12 stay, with no newly spawned good among them.
  pile.Collect();
  EXPECT_EQ(level->goods->CurrentStackIndex(), level->goods->MaxStackIndex()) << "a stack of 8 is full";
  ASSERT_EQ(pile.CurrentCollectibleCount(), 12) << "the 12 the stack had no room for stay on the pile";
  // Had the remaining goods kept their old places, the first one could hang above the base of the
  // pile.
  EXPECT_NEAR(pile.Collectibles.front()->GetTransform().Position().y, pile.GetTransform().Position().y, 1e-4f)
      << "laid out again from the pile's first place";
  Run(1.5);
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 8);
  EXPECT_EQ(pile.CurrentCollectibleCount(), 20) << "the spawner fills the pile up again";
  // The stack still holds 8 of 8, so neither the pile nor the player's collected amount may
  // change.
  pile.Collect();
  Run(1.5);
  EXPECT_EQ(pile.CurrentCollectibleCount(), 20) << "a full stack takes nothing";
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 8);
  pile.AutoSave();
  EXPECT_EQ(test::StoreLevel::SavedCount(test::StoreLevel::kWarehousePileId), 0) << "warehouse goods stay uncounted";
}

TEST_F(StoreTest, AStorageShelfOpenedAfterTheFirstThreeSecondsGetsAOneSecondCameraShot) {
  struct Case {
    double openAt;  // game seconds since the level started
    bool shot;
  };
  for (const Case c : {Case{2.5, false}, Case{4.0, true}}) {
    SCOPED_TRACE(c.openAt);
    test::StoreLevelDef def;
    def.withWarehouse = true;
    MakeLevel(def);
    auto& camera = cw->world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
    camera.ResumeTutorialCam(0);
    // Runs only the time still missing, since building the level may already have used some. The
    // opening then falls at 2.5 s or 4 s, on either side of the three-second limit.
    Run(c.openAt - cw->world().Time().time);
    ASSERT_TRUE(level->BuyStore());
    cw->sim().Step();
    ASSERT_TRUE(level->storage->IsOpen());
    EXPECT_EQ(camera.TutorialTarget(), c.shot ? &level->storage->GetTransform() : nullptr);
    // Longer than the one-second shot, so in both rows the camera must be free again.
    Run(1.1);
    EXPECT_EQ(camera.TutorialTarget(), nullptr);
  }
}

TEST_F(StoreTest, ARestartKeepsTheOpenedStoreAndEveryShelfCount) {
  test::StoreLevelDef def;
  def.shelves = 2;
  def.withWarehouse = true;
  MakeLevel(def);
  ASSERT_TRUE(level->BuyStore());
  // Different counts for the two shelves, so a load that swapped them would be noticed.
  level->Restock(0, 4);
  level->Restock(1, 9);
  Run(3);
  SavePass();
  // Dropped before Kill, because MakeLevel would otherwise tear the old level down only after the
  // restart.
  level.reset();
  Kill();
  MakeLevel(def);
  Run(0.1);
  EXPECT_TRUE(level->storeBuilding->IsActivated);
  EXPECT_TRUE(level->desk->IsActivated);
  EXPECT_TRUE(level->shelves[0]->IsActivated && level->shelves[1]->IsActivated);
  EXPECT_EQ(level->shelves[0]->StockCount(), 4);
  EXPECT_EQ(level->shelves[1]->StockCount(), 9);
  EXPECT_TRUE(level->store->CanServe());
  EXPECT_TRUE(level->storage->IsOpen()) << "a shelf restored open opens its storage shelf";
  Run(2);
  EXPECT_EQ(level->warehousePile->CurrentCollectibleCount(), 20) << "the warehouse fills again after the load";
}

TEST_F(StoreTest, AShelfServesWithoutAWorkerAndFasterWithAnEmployeeAtWork) {
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 10);
  level->desk->OnCharacterEnterForProcess(true);
  ShelfController& shelf = *level->shelves[0];
  // The time from a customer's arrival at the front to its taking the good.
  auto serveTime = [&] {
    PassengerController& p = level->Customer();
    auto* customer = p.GetComponent<StoreCustomerBehaviour>();
    RunUntil([&] { return customer->CurrentStoreProcessStatus() == StoreProcessStatus::InProcess; });
    const double start = cw->world().Time().time;
    RunUntil([&] { return customer->CurrentItemInHand() != nullptr; }, 10);
    const double took = cw->world().Time().time - start;
    RunUntil([&] { return level->store->StoreCustomers().empty(); });
    return took;
  };
  EXPECT_NEAR(serveTime(), 0.75, 0.05) << "nobody at the shelf: the player's wait";
  auto& worker =
      cw->world().CreateGameObject("ShelfWorker", &cw->level->GetTransform()).AddComponent<EmployeeController>();
  shelf.AssignEmployee(&worker, false);
  // Assigning the employee and marking it ready are separate steps, and the shorter wait is
  // measured with both done.
  shelf.IsEmployeeReadyForWork = true;
  Run(1.1);  // the shelf's rest after its customer
  EXPECT_NEAR(serveTime(), 0.5, 0.05) << "an employee at work shortens the wait";
}

TEST_F(StoreTest, BuyingAShelfRaisesTheShelfSignalOnce) {
  AutoSaveManager::GainAndSave(1'000'000);
  int raised = 0;
  // Connected before the purchase, since a signal raised earlier would not be counted.
  engine::ScopedConnection c = ShelfController::OnShelfActivated.Add(*cw->level, [&] { ++raised; });
  ASSERT_TRUE(test::LoopLevel::Buy(*level->shelves[0]));
  level->shelves[0]->ActivateBuilding();  // a second call on an opened shelf
  EXPECT_EQ(raised, 1);
}

TEST_F(StoreTest, AShelfEmployeeStandsBesideTheShelfTriggerNearestItsWay) {
  engine::World& w = cw->world();
  ShelfController& shelf = *level->shelves[0];
  // Starts away from zero so that the check below can tell a point reset on failure from one left
  // untouched.
  engine::Vector3 point{9, 9, 9};
  EXPECT_FALSE(shelf.TryGetClosestWorkingPoint(cw->level->GetTransform(), point)) << "no trigger box";
  EXPECT_EQ(point, engine::Vector3{});

  // A shelf at the origin with a 3 x 1 trigger box: from (10, 0, 0.2) the box's nearest point is
  // (1.5, 0, 0.2) and the working point 0.95 of the way there.
  engine::GameObject& go = w.CreateGameObject("BareShelf", &cw->level->GetTransform());
  // Inactive while the trigger and its box are put together, so the shelf wakes up with both
  // already in place.
  go.SetActive(false);
  engine::GameObject& triggerObject = w.CreateGameObject("ShelfTrigger", &go.GetTransform());
  auto& box = triggerObject.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(engine::Vector3{3, 1, 1});
  triggerObject.AddComponent<ShelfTrigger>()._collider = box;
  auto& bare = go.AddComponent<ShelfController>();
  go.SetActive(true);
  engine::GameObject& from = w.CreateGameObject("Employee");
  from.GetTransform().SetPosition(engine::Vector3{10, 0, 0.2f});
  ASSERT_TRUE(bare.TryGetClosestWorkingPoint(from.GetTransform(), point));
  // The 0.95 is measured from the shelf's centre outwards: 1.5 x 0.95 = 1.425 and 0.2 x 0.95 =
  // 0.19. Measured from the employee at x = 10 it would give about 1.925, outside the box.
  EXPECT_NEAR(point.x, 1.425f, 1e-4f);
  EXPECT_NEAR(point.z, 0.19f, 1e-4f);
}

TEST_F(StoreTest, RestockingMovesTheCarriedGoodsOfTheShelfsKindAndASurplusIsLost) {
  test::StoreLevelDef def;
  def.withPlayer = true;
  MakeLevel(def);
  ASSERT_TRUE(level->BuyStore());
  level->Restock(0, 8);
  // The bottles are carried in two lots with a chocolate between them, so the move has to pick by
  // kind and cannot just take the top of the stack.
  level->Carry(StoreItemType::AlcoholBottle, 3);
  level->Carry(StoreItemType::Chocolate, 1);
  level->Carry(StoreItemType::AlcoholBottle, 2);
  StoreInventoryController& zone = *level->shelves[0]->InventoryController();
  zone.OnTriggerEnter(*level->playerCollider);
  // Checked before any step: the goods leave the player's stack at once, while the zone stays busy
  // until the move to the shelf is over.
  EXPECT_FALSE(zone.IsReady);
  EXPECT_TRUE(zone.OnInventoryAnim);
  EXPECT_EQ(level->goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::AlcoholBottle), 0);
  EXPECT_EQ(level->goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::Chocolate), 1) << "other goods stay";
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 1);
  Run(0.55);
  EXPECT_TRUE(zone.IsReady);
  EXPECT_FALSE(zone.OnInventoryAnim);
  // 8 in stock plus 5 moved would be 13, but the count stops at the capacity of 10.
  EXPECT_EQ(level->shelves[0]->StockCount(), 10) << "all 5 flew; the 3 beyond the capacity are gone";
  level->shelves[0]->InventoryBulk()->AutoSave();
  EXPECT_EQ(test::StoreLevel::SavedCount(test::StoreLevel::ShelfPileId(0)), 10);

  // A full shelf: the player keeps its goods, a shelf employee loses them.
  level->Carry(StoreItemType::AlcoholBottle, 5);
  zone.OnTriggerEnter(*level->playerCollider);
  Run(0.55);
  EXPECT_EQ(level->goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::AlcoholBottle), 5);
  // Passing false stands for the employee case. The same 5 bottles the player just kept now leave
  // the stack, and the full shelf still shows 10.
  zone.PlaceItemsToShelf(level->goods, false);
  Run(0.55);
  EXPECT_EQ(level->goods->GetNumberOfSpecificTypeInCurrentList(StoreItemType::AlcoholBottle), 0);
  EXPECT_EQ(level->shelves[0]->StockCount(), 10);
}

// Tries the same three goods against two exits that do not fit and one that does, changing one
// setting at a time so each condition is tested alone.
TEST_F(StoreTest, WalkingOutThroughTheExitDropsEveryCarriedGood) {
  test::StoreLevelDef def;
  def.withPlayer = true;
  MakeLevel(def);
  level->Carry(StoreItemType::AlcoholBottle, 2);
  level->Carry(StoreItemType::Chocolate, 1);
  engine::GameObject& exitObject = cw->world().CreateGameObject("Exit", &cw->level->GetTransform());
  auto& exit = exitObject.AddComponent<StoreExitBehaviour>();
  exit._storeType = StoreType::Cloth;
  // The trigger is called directly with the player's collider, so no walking or physics step is
  // needed.
  exit.OnTriggerEnter(*level->playerCollider);
  EXPECT_EQ(level->goods->CarriedGoods().size(), 3u) << "the clothing store's exit leaves free-shop goods alone";
  exit._storeType = StoreType::FreeShop;
  exit._collectibleType = CollectibleType::Ticket;
  exit.OnTriggerEnter(*level->playerCollider);
  EXPECT_EQ(level->goods->CarriedGoods().size(), 3u) << "a zone for another kind does nothing";
  exit._collectibleType = CollectibleType::StoreItem;
  exit.OnTriggerEnter(*level->playerCollider);
  EXPECT_TRUE(level->goods->CarriedGoods().empty());
  // An empty stack has index -1, so the index of the top good is one less than the number carried.
  EXPECT_EQ(level->goods->CurrentStackIndex(), -1);
  EXPECT_EQ(PlayerData::Instance().CollectedFreeShopItemAmount(), 0);
}

}  // namespace
}  // namespace airport
