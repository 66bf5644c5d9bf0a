// Shelf employees on the code-made store: trips from the warehouse shelf to a customer shelf, tiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/staff/EmployeeAnimationController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/store/ShelfEmployeeController.h"
#include "characters/staff/wander/StoreStates.h"
#include "characters/tickets/StoreItemCollectibleBehaviour.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "foundation/routines/CoroutineWorker.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/StoreLevel.h"

namespace airport {
namespace {

// Stocks a store's warehouse, puts one employee on the floor and follows its trips to a customer
// shelf until the shelf is full or the employee tires. The tests buy the store and wait for 20
// goods in the warehouse pile before they hire, so there is always something to fetch. Upgrades is
// called before Hire where a long stamina is wanted and left out where the employee should tire
// soon. This constant sets both the number of pieces in the employee's stack and the load the
// tests expect.
constexpr int kCarried = 4;

class ShelfEmployeeTest : public test::EconomyTest {
 protected:
  void SetUp() override { MakeLevel(); }
  void MakeLevel() {
    level.reset();
    // The coroutine worker sits in the fixture's own simulation, so dropping the level does not
    // remove it. It is destroyed, and a step run, before the next level is built, so that the new
    // level does not pick up the old worker.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    test::StoreLevelDef def;
    def.withWarehouse = true;
    def.shelfTriggers = true;
    // Points the player's stats at the fixture's store, so the level and the test work on the same
    // saved data.
    def.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    level = std::make_unique<test::StoreLevel>(def);
    // A plain pointer into the level just built. After another MakeLevel, references taken from
    // the earlier world are dangling, so the tests fetch shelves and employees anew.
    cw = level->loop->cw.get();
  }
  void TearDown() override { level.reset(); }

  /// The free shop's upgrades with a stamina of `stamina` seconds.
  void Upgrades(float stamina) {
    engine::World& w = cw->world();
    engine::GameObject& go = w.CreateGameObject("FreeShopUpgrades", &cw->level->GetTransform());
    // Inactive until the controller has its stamina track, so it first becomes active fully set
    // up.
    go.SetActive(false);
    auto& track = go.AddComponent<FreeShopStaminaUpgrade>();
    track._upgradeType = UpgradeType::Stamina;
    track.initialValue = stamina;
    track.maxLevel = 10;
    go.AddComponent<FreeShopUpgradeController>()._staminaUpgrade = track;
    go.SetActive(true);
  }

  /// A shelf employee of the free shop at (30, 0, 10) carrying a stack of four pieces, started.
  ShelfEmployeeController& Hire() {
    engine::World& w = cw->world();
    engine::GameObject& go = w.CreateGameObject("ShelfEmployee", &cw->level->GetTransform());
    // Everything from here to the stack is assembled while the employee is inactive; it is
    // switched on once its parts and pieces exist.
    go.SetActive(false);
    go.GetTransform().SetPosition(engine::Vector3{30.5f, 0, 10.5f});
    go.AddComponent<engine::PathAgent>().SetSpeed(3.5f);
    go.AddComponent<engine::PathRequester>();
    go.AddComponent<engine::DestinationSetter>();
    go.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    go.AddComponent<EmployeeAnimationController>();
    go.AddComponent<ShelfEmployeeMovementController>();
    go.AddComponent<EmployeeStateController>();
    auto& employee = go.AddComponent<ShelfEmployeeController>();
    engine::GameObject& chain = w.CreateGameObject("Goods", &go.GetTransform());
    // Each piece becomes the child of the one before it, giving the chain Goods, Good0, Good1,
    // Good2, Good3 and not four siblings.
    engine::Transform* below = &chain.GetTransform();
    for (int i = 0; i < kCarried; ++i) {
      engine::GameObject& piece = w.CreateGameObject("Good" + std::to_string(i), below);
      piece.AddComponent<StackPieceBehaviour>();
      auto& good = piece.AddComponent<StoreItemCollectibleBehaviour>();
      engine::GameObject& model = w.CreateGameObject("AlcoholBottle", &piece.GetTransform());
      model.AddComponent<engine::MeshRenderer>();
      // The model starts hidden, so an empty stack shows no goods.
      model.SetActive(false);
      FreeShopItem item;
      item._storeItemType = StoreItemType::AlcoholBottle;
      item._freeShopItem = &model;
      good._freeShopItems.push_back(item);
      below = &piece.GetTransform();
    }
    // Added after the pieces exist, with a count that must match the length of the chain built
    // above.
    chain.AddComponent<StoreItemStackBehaviour>()._stackPieceCount = kCarried;
    go.SetActive(true);
    // The components get one frame in the world before the employee is told its type and its
    // store.
    cw->sim().Step();
    employee.Initialize(EmployeeType::FreeShopShelfEmployee, level->store);
    return employee;
  }

  std::unique_ptr<test::StoreLevel> level;
  test::CharacterWorld* cw = nullptr;
};

TEST_F(ShelfEmployeeTest, ATripCarriesAtMostFourGoodsAndTripsGoOnUntilTheShelfIsFull) {
  ASSERT_TRUE(level->BuyStore());
  ASSERT_TRUE(cw->sim().RunUntil([&] { return level->warehousePile->CurrentCollectibleCount() == 20; }, 5));
  Upgrades(600);
  ShelfEmployeeController& employee = Hire();
  ShelfController& shelf = *level->shelves.front();
  // With room for 10 and at most 4 a trip, filling the shelf takes three trips: 4, 4 and 2.
  ASSERT_EQ(shelf.RequiredStockCount(), 10);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return shelf.ProcessStartedForStack; }, 3));
  EXPECT_EQ(employee.GetAssignedShelf(), &shelf);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return shelf.StockCount() > 0; }, 40));
  // The goods may land one by one, so the rest of the load gets a second to arrive before the
  // count is compared with 4.
  cw->sim().RunFor(1);
  EXPECT_EQ(shelf.StockCount(), kCarried);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return shelf.StockCount() == 10; }, 90));
  // Long enough for another trip to show: the shelf must stay at 10 and no longer be claimed.
  cw->sim().RunFor(20);
  EXPECT_EQ(shelf.StockCount(), 10);
  EXPECT_FALSE(shelf.ProcessStartedForStack);
  EXPECT_NE(employee.CurrentWanderState(), employee.StoreShelfFillmentState.get());
}

TEST_F(ShelfEmployeeTest, ATripCarriesWhatTheShelfLacksUpToFour) {
  struct Case {
    int onShelf;
    int carried;  // min(room left, 4)
  };
  // The shelf holds 10, so 2 on it leaves room for 8 and the limit of 4 applies, while 7 and 9
  // leave room for 3 and 1.
  for (const Case c : {Case{2, 4}, Case{7, 3}, Case{9, 1}}) {
    SCOPED_TRACE(c.onShelf);
    MakeLevel();
    ASSERT_TRUE(level->BuyStore());
    ASSERT_TRUE(cw->sim().RunUntil([&] { return level->warehousePile->CurrentCollectibleCount() == 20; }, 5));
    Upgrades(600);
    ShelfController& shelf = *level->shelves.front();
    // The shelf is stocked, and its count awaited, before the employee exists, so the first trip
    // is already planned around the goods in place.
    for (int i = 0; i < c.onShelf; ++i) shelf.InventoryBulk()->PutCollectibleToBulk(true);
    ASSERT_TRUE(cw->sim().RunUntil([&] { return shelf.StockCount() == c.onShelf; }, 2));
    ShelfEmployeeController& employee = Hire();
    int most = 0;
    ASSERT_TRUE(cw->sim().RunUntil(
        [&] {
          // The peak is recorded inside the condition because the stack empties again on delivery;
          // looking only afterwards would miss what was carried.
          most = std::max(most, employee.StoreItemStack()->GetNumberOfSpecificTypeInCurrentList(shelf.ItemType()));
          return shelf.StockCount() > c.onShelf;
        },
        40));
    cw->sim().RunFor(1);
    EXPECT_EQ(most, c.carried) << "goods taken at the warehouse";
    EXPECT_EQ(shelf.StockCount(), c.onShelf + c.carried);
  }
}

TEST_F(ShelfEmployeeTest, TiringOnTheWayReleasesTheShelfAndStopsTheWalk) {
  ASSERT_TRUE(level->BuyStore());
  ASSERT_TRUE(cw->sim().RunUntil([&] { return level->warehousePile->CurrentCollectibleCount() == 20; }, 5));
  // No stamina source: asleep five seconds after its start.
  ShelfEmployeeController& employee = Hire();
  ShelfController& shelf = *level->shelves.front();
  // The shelf has to be claimed first, otherwise the check that tiring releases it would pass
  // without proving anything.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return shelf.ProcessStartedForStack; }, 3));
  ASSERT_TRUE(cw->sim().RunUntil([&] { return employee.IsFatique(); }, 6));
  cw->sim().RunFrames(2);
  EXPECT_EQ(employee.CurrentWanderState(), employee.StoreSleepState.get());
  EXPECT_FALSE(shelf.ProcessStartedForStack);
  const engine::Vector3 stoppedAt = employee.GetTransform().Position();
  cw->sim().RunFor(2);
  // At a speed of 3.5 an employee still walking could cover 7 units in these 2 s.
  EXPECT_LT(engine::Vector3::Distance(employee.GetTransform().Position(), stoppedAt), 0.05f);
  // The trip was cut short before any goods reached the shelf.
  EXPECT_EQ(shelf.StockCount(), 0);
  employee.ResetFatique();
  cw->sim().RunFrames(3);
  // Only leaving the sleep state is checked here, not which state follows.
  EXPECT_NE(employee.CurrentWanderState(), employee.StoreSleepState.get());
}

}  // namespace
}  // namespace airport
