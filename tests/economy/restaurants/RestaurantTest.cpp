// A burger restaurant beside the passenger loop: diversion after check-in, the cash desk, the
// kitchen and its stock, the supply truck, the tables and their cleaning, and the saved stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "characters/player/PlayerAnimationController.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "characters/player/PlayerStateController.h"
#include "characters/stacks/HamburgerBoxStackBehaviour.h"
#include "characters/staff/EmployeeController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/Box.h"
#include "economy/restaurants/BoxModelBehaviour.h"
#include "economy/restaurants/ScatterObjectBehaviour.h"
#include "economy/restaurants/SeatBubbleBehaviour.h"
#include "economy/restaurants/TableCleaner.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "foundation/routines/CoroutineWorker.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialManagers.h"
#include "tests/characters/support/StackChain.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/RestaurantLevel.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

/// A stand-in cleaner's contact collider: a character that may be fatigued.
class FakeCleaner final : public engine::Component, public TableCleaner {
  // Lets a test play a cleaner without any staff logic: it is passed straight to
  // TableTrigger::CleanerEntered(), and the test flips `fatigued` while the zone is filling.
  ENGINE_COMPONENT(FakeCleaner, "Tests.FakeCleaner")

 public:
  [[nodiscard]] bool IsCleanerFatigued() const override { return fatigued; }
  // There is no character behind this cleaner, so the cleaning under test has to work from the
  // fatigue flag alone.
  [[nodiscard]] CharacterControllerBase* CleanerCharacter() const override { return nullptr; }
  bool fatigued = false;
};

// Fixture for tests that drive one restaurant in simulated time. Most of them act by calling the
// enter, exit and collect handlers directly, so no character has to walk anywhere, and then run
// the simulation until a state is reached or a timeout passes.
class RestaurantTest : public test::RestaurantLevelTest {
 protected:
  // Every test starts with the default level, unbought and with nothing saved in the stock. Tests
  // that need other settings build the level again with their own definition, through MakeLevel()
  // or RemakeWithStock().
  void SetUp() override { MakeLevel(); }

  /// Puts `boxes` boxes into the stock as a delivery does.
  void Deliver(int boxes) {
    // The stock refuses a delivery while boxes still wait at the truck, so the cargo pile must be
    // collected before this helper is called. In a helper, a failed ASSERT only leaves the helper;
    // the calling test goes on.
    ASSERT_TRUE(r->stock->CanTakeDelivery());
    r->stock->BeginDelivery();
    for (int i = 0; i < boxes; ++i) r->stock->OnBoxDelivered();
    // Ending the delivery comes after the last box. The run that follows is part of the helper
    // because callers check the stock's readiness, sign and saved amount straight after it
    // returns.
    r->stock->OnDeliveryEnded();
    cw->sim().RunFor(1.1);
  }
  /// The first passenger the restaurant takes in.
  RestaurantCustomerBehaviour* WaitForCustomer(double timeout = 30) {
    // Captured by reference, so the customer found by the predicate is still at hand once the run
    // has stopped.
    RestaurantCustomerBehaviour* customer = nullptr;
    cw->sim().RunUntil(
        [&] {
          const auto customers = r->manager->RestaurantCustomers();
          if (!customers.empty()) customer = customers.front();
          return customer != nullptr;
        },
        timeout);
    // Null when nobody was taken in before the timeout, so callers check the result before using
    // it.
    return customer;
  }
  double Now() { return cw->world().Time().time; }
  /// Makes the level again with `boxes` boxes saved in the stock.
  void RemakeWithStock(int boxes, test::RestaurantLevelDef def = {}) {
    // The order matters. The count is written and saved while the old session still exists, then
    // the level goes, then the session, and only then is a new level made, which reads the count
    // as a real restart would. Setting the value after MakeLevel() would come too late for the
    // stock to lay out its boxes.
    PlayerData::Instance().TicketBulks()->Set("burger.stock", boxes);
    SavePass();
    level.reset();
    Kill();
    MakeLevel(def);
  }
  /// A player whose contact collider the tests put into zones.
  engine::Collider& MakePlayer() {
    engine::World& w = cw->world();
    engine::GameObject& go = w.CreateGameObject("Player", &cw->level->GetTransform());
    // The player stays inactive until its components, box stack and trigger are all in place, so
    // nothing starts up against a half-built player. The activation and the single step at the end
    // bring everything to life together.
    go.SetActive(false);
    go.AddComponent<engine::CharacterController>();
    go.AddComponent<PlayerAnimationController>();
    go.AddComponent<PlayerMovementController>();
    go.AddComponent<PlayerStateController>();
    test::StackChain chain(w, 6, &go.GetTransform());
    // Kept in the fixture because the tests watch this stack to see when the boxes have arrived on
    // the player's back. Its piece names are set before the stack object is switched on.
    boxStack = &chain.stack->AddComponent<HamburgerBoxStackBehaviour>();
    boxStack->_stackPieceName = ObjectName::HamburgerBoxForStack;
    boxStack->_scatterObjectName = ObjectName::HamburgerBoxForStack;
    chain.stack->SetActive(true);
    go.AddComponent<PlayerController>();
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
    auto& sphere = triggerObject.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    triggerObject.AddComponent<PlayerTrigger>();
    go.SetActive(true);
    cw->sim().Step();
    // The trigger sphere is what zones expect to receive. Tests hand it to OnTriggerEnter() and
    // OnTriggerExit() themselves, so the player's position plays no part.
    return sphere;
  }
  /// Serves customers with the stand-in player on the desk and the kitchen.
  void WorkDeskAndKitchen() {
    // Nothing ever leaves the two stations again, so both stay worked for the rest of the test,
    // and a customer held up at either one is held up for another reason.
    r->desk->OnCharacterEnterForProcess(true);
    r->kitchen->OnCharacterEnterForProcess(true);
  }
  /// Leftovers on every seat of `table`, as customers leave them.
  void MakeAllSeatsDirty(TableController& table) {
    // A seat counts as dirty when food lies on it and nobody holds it. The food is put down before
    // EmptySeat(), so the table already finds leftovers when it handles the freed seat.
    for (TableSeat& seat : table.TableSeats()) {
      engine::GameObject& food = cw->world().CreateGameObject("Food", &table.GetTransform());
      seat.FoodBehaviour = food.AddComponent<FoodBehaviour>();
      table.EmptySeat(seat);
    }
  }

  HamburgerBoxStackBehaviour* boxStack = nullptr;  ///< the player's, once made
};

TEST_F(RestaurantTest, TheDeskWorkedByThePlayerTakesTwoTicketsThreeQuartersOfASecondAfterTheCustomerReachesItsFront) {
  // The camera rig has to exist before the first customer is handed over, or the shot checked
  // further down would have nothing to move.
  auto& camera = cw->world().CreateGameObject("CameraRig").AddComponent<CameraManager>();
  BuyEverything();
  r->desk->OnCharacterEnterForProcess(true);
  RestaurantCustomerBehaviour* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr) << "the first check-in hand-over goes to the restaurant";
  EXPECT_EQ(customer->CurrentRestaurantProcessStatus(), RestaurantProcessStatus::InStandingArea);
  // The camera is checked at the moment the customer joins the queue, as the shot lasts only 3 s
  // and a later look could miss it.
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] { return customer->CurrentRestaurantProcessStatus() == RestaurantProcessStatus::InQueue; }, 30));
  EXPECT_EQ(camera.TutorialTarget(), &customer->GetTransform()) << "the first hand-over's 3 s camera shot";
  ASSERT_TRUE(cw->sim().RunUntil(
      [&] { return customer->CurrentRestaurantProcessStatus() == RestaurantProcessStatus::InProcess; }, 30));
  EXPECT_EQ(customer->CurrentRestaurantStage(), RestaurantStage::CashDesk);
  EXPECT_TRUE(PlayerData::Instance().FirstCustomerShown());
  // The clock starts when the customer reaches the front, not when the player steps onto the desk,
  // because the player has been standing there all along.
  const double served = Now();
  CollectibleBulkBehaviour* pile = r->desk->GetCollectibleBulkBehaviour();
  cw->sim().RunFor(0.7);
  // Tickets still flying towards the pile are not in AmountToSave() yet, so both numbers are added
  // to be sure that nothing was paid early.
  EXPECT_EQ(pile->AmountToSave() + pile->InFlight(), 0) << "nothing before the player's 0.75 s";
  ASSERT_TRUE(cw->sim().RunUntil([&] { return pile->AmountToSave() == 2; }, 2));
  EXPECT_NEAR(Now() - served, 0.75, 0.05);
  // Two further seconds leave room for two more periods of 0.75 s, so a desk that charged the same
  // customer again would be caught.
  cw->sim().RunFor(2);
  EXPECT_EQ(pile->AmountToSave(), 2) << "one customer pays exactly two";
}

TEST_F(RestaurantTest, TheKitchenServesFromTheLastBoxWhichLeavesTheStockAndCallsTheTruck) {
  // One charge in the only box means that the first meal uses up the whole stock, so a single
  // customer shows the box leaving, the sign appearing and the truck being called.
  test::RestaurantLevelDef def;
  def.boxCharge = 1;
  RemakeWithStock(1, def);
  BuyEverything();
  cw->sim().RunFor(0.2);
  ASSERT_EQ(r->stock->StockedBoxCount(), 1u) << "the saved box is laid out again";
  ASSERT_TRUE(r->stock->IsReady());
  EXPECT_TRUE(r->truck->IsParkedAway()) << "a stocked restaurant does not call the truck";
  WorkDeskAndKitchen();
  RestaurantCustomerBehaviour* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return customer->CurrentRestaurantStage() == RestaurantStage::Kitchen; }, 40));
  // The wait ends as soon as the tray exists, so the checks below see the stock right after the
  // serving, with the truck still on its way in.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return customer->CurrentFoodWithTray() != nullptr; }, 5));
  EXPECT_TRUE(customer->CurrentFoodWithTray()->GetGameObject().ActiveSelf()) << "the customer carries its tray";
  EXPECT_EQ(r->stock->StockedBoxCount(), 0u) << "the box spent to 0 left";
  EXPECT_EQ(r->stockPile->CurrentCollectibleCount(), 0);
  // Starting at -1 keeps a value that was never written from passing for the expected 0. The key
  // is the one RemakeWithStock() writes, so this is the count a restart would load.
  std::int32_t saved = -1;
  ASSERT_TRUE(PlayerData::Instance().TicketBulks()->TryGetValue("burger.stock", saved));
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(r->stock->IsReady());
  EXPECT_TRUE(r->stock->IsTextShown()) << "the empty stock's sign";
  EXPECT_TRUE(r->truck->OnMoveInAnimation()) << "the truck was called";
  EXPECT_FALSE(r->truck->IsParkedAway());
}

// The default level has no saved boxes. The truck may come and unload, but nobody carries its
// boxes to the stock, so the kitchen stays without supplies for the whole test. Eight seconds is
// longer than the 5 s within which a stocked kitchen is expected to serve in the test above.
TEST_F(RestaurantTest, WithTheStockEmptyTheKitchenHoldsItsCustomerAndSpendsNothing) {
  BuyEverything();
  WorkDeskAndKitchen();
  RestaurantCustomerBehaviour* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return customer->CurrentRestaurantStage() == RestaurantStage::Kitchen; }, 40));
  cw->sim().RunFor(8);
  EXPECT_EQ(customer->CurrentRestaurantProcessStatus(), RestaurantProcessStatus::InProcess);
  EXPECT_EQ(customer->CurrentFoodWithTray(), nullptr);
  EXPECT_FALSE(customer->isReadyForNextRestaurantStage);
}

TEST_F(RestaurantTest, TheTruckUnloadsItsBoxesWhichTheDeliveryPutsIntoTheStock) {
  cw->sim().RunFor(0.2);
  ASSERT_TRUE(r->truck->OnMoveInAnimation()) << "an empty stock and cargo pile call the truck at the start";
  EXPECT_TRUE(r->stock->IsTextShown());
  // 20 units at 5 per second, then a box every 0.2 s after a first 0.2 s.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return r->cargoPile->CurrentCollectibleCount() == 1; }, 6));
  EXPECT_FALSE(r->cargoPile->IsReady) << "the pile is closed while the truck unloads";
  EXPECT_EQ(r->cargoMarker->CurrentColor(), (engine::Color{0, 1, 0, 1})) << "the cargo marker lights on arrival";
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !r->truck->OnMoveInAnimation(); }, 2));
  EXPECT_EQ(r->cargoPile->CurrentCollectibleCount(), 3);
  // Boxes on the cargo pile do not count as owned. Only once they are in the stock do they enter a
  // saved amount, as the last check of this test shows.
  EXPECT_EQ(r->cargoPile->AmountToSave(), 0) << "the truck's boxes are not saved";
  EXPECT_TRUE(r->cargoPile->IsReady);
  EXPECT_FALSE(r->stock->CanTakeDelivery()) << "boxes still wait at the truck";
  // Stops just short of the 4 s of shaking, so a truck that left straight after unloading would
  // already be gone here.
  cw->sim().RunFor(3.9);
  EXPECT_FALSE(r->truck->IsParkedAway()) << "it shakes for 4 s first";
  ASSERT_TRUE(cw->sim().RunUntil([&] { return r->truck->IsParkedAway(); }, 6));

  // Collecting has to come before Deliver(), since boxes waiting at the truck block a delivery. No
  // player exists in this test, so Deliver() plays the part of the carrying.
  r->cargoPile->Collect();
  EXPECT_EQ(r->cargoMarker->CurrentColor(), (engine::Color{1, 1, 1, 1})) << "taking the cargo puts its marker out";
  EXPECT_EQ(r->stockMarker->CurrentColor(), (engine::Color{0, 1, 0, 1})) << "and lights the stock marker";
  Deliver(3);
  EXPECT_EQ(r->stock->StockedBoxCount(), 3u);
  EXPECT_TRUE(r->stock->IsReady());
  EXPECT_FALSE(r->stock->IsTextShown());
  EXPECT_EQ(r->stockMarker->CurrentColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(r->stockPile->AmountToSave(), 3) << "delivered boxes count in the stock's saved amount";
}

TEST_F(RestaurantTest, ThePlayerCarriesTheTrucksBoxesIntoTheStockAndDropsWhatItCarriesAtTheExit) {
  // The player is made before the truck unloads, so its stack is ready to receive the boxes when
  // the pile is collected.
  engine::Collider& player = MakePlayer();
  ASSERT_TRUE(
      cw->sim().RunUntil([&] { return r->cargoPile->CurrentCollectibleCount() == 3 && r->cargoPile->IsReady; }, 10));
  int scattered = 0;
  engine::ScopedConnection exits =
      RestaurantExitBehaviour::PlayerScatterObjectsPropagation.Add(*cw->level, [&] { ++scattered; });
  std::vector<ProductType> stocked;
  engine::ScopedConnection stockedSignal =
      QuestPropagation::RestaurantInventoryPropagation.Add(*cw->level, [&](ProductType p) { stocked.push_back(p); });
  r->cargoPile->Collect();
  // The stack index counts from 0, so index 2 means that three boxes have arrived. Entering the
  // stock zone earlier would hand over fewer.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return boxStack->CurrentStackIndex() == 2; }, 3)) << "three boxes on the back";
  r->stock->OnTriggerEnter(player);
  EXPECT_TRUE(r->stock->OnInventoryAnim());
  // The exit is entered on purpose in the middle of the transfer. If it scattered the load now,
  // boxes already counted for the stock would also be dropped on the floor.
  r->exit->OnTriggerEnter(player);
  EXPECT_EQ(scattered, 0) << "walking out while boxes fly into the stock drops nothing";
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !r->stock->OnInventoryAnim(); }, 3));
  EXPECT_EQ(r->stock->StockedBoxCount(), 3u);
  EXPECT_EQ(r->stockPile->AmountToSave(), 3);
  // Comparing the whole list checks two things at once: the signal names the burger product, and
  // it is raised once for the delivery and not once per box.
  EXPECT_EQ(stocked, std::vector<ProductType>{ProductType::Burger}) << "one stocked-delivery signal of the product";
  EXPECT_FALSE(boxStack->CanDecrease());
  // Entering again with an empty stack must not start a transfer, which would also send the
  // stocked signal a second time.
  r->stock->OnTriggerEnter(player);
  EXPECT_FALSE(r->stock->OnInventoryAnim()) << "an empty stack hands nothing over";

  // Walking out empty-handed: the signal, and no truck while the stock holds boxes.
  r->exit->OnTriggerEnter(player);
  EXPECT_EQ(scattered, 1) << "raised also with nothing carried";
  // The truck may still be shaking or driving off after its first visit, so being parked cannot be
  // demanded here; it is enough that it is not coming in.
  EXPECT_TRUE(r->truck->IsParkedAway() || !r->truck->OnMoveInAnimation()) << "a stocked restaurant calls no truck";
}

TEST_F(RestaurantTest, EachOfTwoDeliveriesInARowLightsTheCargoMarkerThenTheStockMarker) {
  const engine::Color green{0, 1, 0, 1};
  const engine::Color white{1, 1, 1, 1};
  engine::Collider& player = MakePlayer();
  // The second round starts from markers that were already lit and put out once, which catches a
  // marker that works only the first time.
  for (int delivery = 1; delivery <= 2; ++delivery) {
    SCOPED_TRACE(delivery);
    // Waiting for `IsReady` as well as for three boxes matters, because the pile stays closed
    // until the truck has finished unloading.
    ASSERT_TRUE(
        cw->sim().RunUntil([&] { return r->cargoPile->CurrentCollectibleCount() == 3 && r->cargoPile->IsReady; }, 20));
    EXPECT_EQ(r->cargoMarker->CurrentColor(), green) << "the truck's arrival lights the cargo marker";
    EXPECT_EQ(r->stockMarker->CurrentColor(), white);
    r->cargoPile->Collect();
    EXPECT_EQ(r->cargoMarker->CurrentColor(), white);
    EXPECT_EQ(r->stockMarker->CurrentColor(), green);
    ASSERT_TRUE(cw->sim().RunUntil([&] { return boxStack->CurrentStackIndex() == 2; }, 3));
    r->stock->OnTriggerEnter(player);
    ASSERT_TRUE(cw->sim().RunUntil([&] { return !r->stock->OnInventoryAnim(); }, 3));
    EXPECT_EQ(r->stockMarker->CurrentColor(), white);
    EXPECT_EQ(r->cargoMarker->CurrentColor(), white);
    // The kitchen spends every box: the truck comes again.
    while (const Box* box = r->stock->GetCurrentBox()) ASSERT_TRUE(r->stock->TrySpendStock(box->currentCharge));
    EXPECT_TRUE(r->truck->OnMoveInAnimation());
  }
}

TEST_F(RestaurantTest, ARestartKeepsTheStockWithFullBoxesAndTheOpenedRestaurant) {
  test::RestaurantLevelDef def;
  // Two charges per box allow a box to be half used, which is the state whose loss across a
  // restart is tested here.
  def.boxCharge = 2;
  RemakeWithStock(2, def);
  BuyEverything();
  cw->sim().RunFor(0.2);
  EXPECT_FALSE(r->building->_wallsToCloseOnActivation.front().Get()->ActiveSelf()) << "opening hides the barrier";
  EXPECT_TRUE(r->building->_sharedWall.Get()->ActiveSelf());
  // One of the two charges is spent, so the box stays in the stock. The saved count must therefore
  // still be 2 boxes, and the opened one comes back full.
  ASSERT_TRUE(r->stock->TrySpendStock(1));
  ASSERT_EQ(r->stock->GetCurrentBox()->currentCharge, 1);
  cw->sim().RunFor(1.2);  // the piles' auto-save
  // These steps repeat RemakeWithStock() without its writing of a count, so that the number loaded
  // afterwards is the one the stock saved by itself.
  SavePass();
  level.reset();
  Kill();
  int tablesOpenedInPlay = 0;
  MakeLevel(def);
  // The connection needs the new level as its owner, so it can be made only after MakeLevel(). The
  // run that follows is the time in which a restored table could wrongly announce itself as newly
  // opened.
  engine::ScopedConnection opened = TableController::OnTableActivated.Add(*cw->level, [&] { ++tablesOpenedInPlay; });
  cw->sim().RunFor(0.3);
  EXPECT_TRUE(r->building->IsActivated);
  EXPECT_TRUE(r->tables.front()->IsActivated);
  EXPECT_EQ(tablesOpenedInPlay, 0) << "a table restored as open is not announced";
  EXPECT_FALSE(r->building->_wallsToCloseOnActivation.front().Get()->ActiveSelf())
      << "a restored restaurant opens its walls";
  ASSERT_EQ(r->stock->StockedBoxCount(), 2u);
  for (const TableSeat& seat : r->tables.front()->TableSeats()) EXPECT_TRUE(seat.IsAvailable());
  EXPECT_EQ(r->stock->GetCurrentBox()->currentCharge, 2) << "box charges are not saved";
  EXPECT_TRUE(r->stock->IsReady());
}

TEST_F(RestaurantTest, AMealOfTwentySecondsLeavesADirtySeatAndTheFedCustomerGoesOnToSecurity) {
  // A single saved box is enough for the one customer followed here, and the truck does not have
  // to come into it.
  RemakeWithStock(1);
  BuyEverything();
  WorkDeskAndKitchen();
  RestaurantCustomerBehaviour* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  PassengerController* passenger = customer->GetPassengerController();
  TableController& table = *r->tables.front();
  // The first customer is expected at the first seat of the first table, as nobody has sat down
  // before.
  TableSeat& seat = table.TableSeats().front();
  ASSERT_TRUE(cw->sim().RunUntil([&] { return seat.PassengerSitting; }, 60));
  // The meal is timed from sitting down, not from the moment the tray reaches the plate.
  const double sat = Now();
  EXPECT_EQ(customer->CurrentRestaurantStage(), RestaurantStage::Table);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return seat.FoodBehaviour.Get() != nullptr; }, 10))
      << "the tray copy goes onto the plate";
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !seat.IsFull(); }, 30));
  EXPECT_NEAR(Now() - sat, 20.0, 0.1);
  EXPECT_TRUE(seat.IsDirty());
  EXPECT_TRUE(table.IsTableDirty());
  EXPECT_FALSE(table.IsTableCompletelyDirty());
  // Other seats of the table may still be free, so a free seat as such is no failure; only an
  // offer of seat 0, which holds the leftovers, would be.
  EXPECT_FALSE(table.IsThereAvailableSeat() && table.GetFirstAvailableSeat() == 0) << "a dirty seat is not offered";
  EXPECT_FALSE(customer->IsHungry());
  EXPECT_EQ(passenger->currentStage(), StageType::Security);
  EXPECT_TRUE(level->security->Holds(*passenger));
  // The customer leaves the restaurant's list but its component lives on with the passenger, which
  // is why its stage and status can still be read below.
  const auto customers = r->manager->RestaurantCustomers();
  EXPECT_EQ(std::ranges::count(customers, customer), 0) << "the restaurant let it go";
  EXPECT_EQ(customer->CurrentRestaurantStage(), RestaurantStage::None);
  EXPECT_EQ(customer->CurrentRestaurantProcessStatus(), RestaurantProcessStatus::Outside);
}

TEST_F(RestaurantTest, TwoSecondsOfThePlayerInTheZoneCleanADirtyTableAndRaiseTheSignalOnce) {
  BuyEverything();
  TableController& table = *r->tables.front();
  MakeAllSeatsDirty(table);
  ASSERT_TRUE(table.IsTableCompletelyDirty());
  EXPECT_TRUE(table.IsFlyParticleShown());
  int cleaned = 0;
  engine::ScopedConnection signal =
      QuestPropagation::CleanedTablePropagation.Add(*cw->level, [&](MissionStageType stage) {
        EXPECT_EQ(stage, MissionStageType::Burger);
        ++cleaned;
      });
  // The tables are dirtied first and the player is made afterwards, so the cleaning time begins
  // only with the explicit entry into the zone.
  engine::Collider& player = MakePlayer();
  TableTrigger& zone = *table._tableTrigger.Get();
  // Trace of the time in the zone: 1.0 s, then out for 0.5 s, then 1.8 s. If progress were kept,
  // 2.8 s would have cleaned the table by then. As it starts again from zero, the table is still
  // dirty at 1.8 s and clean at 2.2 s, after the further 0.4 s.
  zone.OnTriggerEnter(player);
  cw->sim().RunFor(1.0);
  zone.OnTriggerExit(player);  // leaving early loses the progress
  cw->sim().RunFor(0.5);
  zone.OnTriggerEnter(player);
  cw->sim().RunFor(1.8);
  EXPECT_TRUE(table.IsTableDirty());
  EXPECT_EQ(cleaned, 0);
  cw->sim().RunFor(0.4);
  EXPECT_FALSE(table.IsTableDirty());
  EXPECT_TRUE(table.IsThereAvailableSeat());
  EXPECT_FALSE(table.IsFlyParticleShown());
  // Three more seconds would be enough for another full 2 s of cleaning, so a zone that kept
  // filling over a clean table would raise the signal again.
  cw->sim().RunFor(3);
  EXPECT_EQ(cleaned, 1) << "a clean table is not cleaned again while the player stays";
}

TEST_F(RestaurantTest, ACleanerCleansADirtyTableButMakesNoProgressWhileFatiguedAndAlone) {
  BuyEverything();
  TableController& table = *r->tables.front();
  MakeAllSeatsDirty(table);
  TableTrigger& zone = *table._tableTrigger.Get();
  auto& cleaner = cw->world().CreateGameObject("Janitor", &cw->level->GetTransform()).AddComponent<FakeCleaner>();
  EXPECT_EQ(r->manager->TryGetDirtyTable(), &table) << "the cleaners' next table";
  zone.CleanerEntered(cleaner);
  cw->sim().RunFor(1.0);
  // Recorded just before the fatigue begins, as the value to which the progress is compared after
  // the pause.
  const float filled = zone.Progress();
  EXPECT_GT(filled, 0.3f);
  cleaner.fatigued = true;
  // Three seconds is more than the rest of the cleaning needs, so a fatigued cleaner who still
  // worked would have finished the table. Unlike a player who walks out, a sleeping cleaner loses
  // nothing: 1.0 s before the pause and 1.2 s after it are together enough.
  cw->sim().RunFor(3.0);
  EXPECT_FLOAT_EQ(zone.Progress(), filled) << "asleep, the cleaner keeps what was filled";
  EXPECT_TRUE(table.IsTableDirty());
  cleaner.fatigued = false;
  cw->sim().RunFor(1.2);
  EXPECT_FALSE(table.IsTableDirty());
  EXPECT_EQ(r->manager->TryGetDirtyTable(), nullptr);
}

TEST_F(RestaurantTest, OnlyOneCleanPromptOfAKindShowsAndCleaningAnyTableOfThatKindClearsIt) {
  test::RestaurantLevelDef def;
  def.tables = 2;
  // Replaces the one-table level from SetUp(); two tables of the same kind are needed for their
  // prompts to compete.
  MakeLevel(def);
  BuyEverything();
  TableController& first = *r->tables[0];
  TableController& second = *r->tables[1];
  // One seat held and one dirty: dirty, not completely.
  PassengerController& passenger = cw->SpawnPassenger();
  TableSeat& held = first.TableSeats()[0];
  // Sets up a table with one seat taken and one dirty. Cleaning must clear the leftovers and leave
  // the seated passenger alone.
  held.PassengerController = &passenger;
  engine::GameObject& food = cw->world().CreateGameObject("Food", &first.GetTransform());
  first.TableSeats()[1].FoodBehaviour = food.AddComponent<FoodBehaviour>();
  EXPECT_TRUE(first.IsTableDirty());
  EXPECT_FALSE(first.IsTableCompletelyDirty());
  first.Clean();
  EXPECT_FALSE(first.IsTableDirty());
  EXPECT_EQ(held.PassengerController.Get(), &passenger) << "a held seat is not touched";
  // The seat is released before the next part, because a table with a held seat is not completely
  // dirty and would not begin its wait for the prompt.
  held.PassengerController = nullptr;

  MakeAllSeatsDirty(first);
  // The second table becomes dirty 2 s after the first. At 10.1 s the first prompt shows; at 12.2
  // s the second table has also waited its 10 s, but the flag shared by the burger tables holds
  // its prompt back.
  cw->sim().RunFor(2);
  MakeAllSeatsDirty(second);
  cw->sim().RunFor(8.1);
  EXPECT_TRUE(first.IsCleanCanvasShown()) << "10 s after its seats all became dirty";
  EXPECT_TRUE(TableController::IsHamburgerCleanCanvasEnabled());
  cw->sim().RunFor(2.1);
  EXPECT_FALSE(second.IsCleanCanvasShown()) << "a burger prompt already shows";
  // The table cleaned here is the one without a prompt. The shared flag is cleared all the same,
  // while the first table's own prompt stays up, so the flag does not tell whether a prompt is
  // visible. Coffee has a separate flag.
  second.Clean();
  EXPECT_FALSE(TableController::IsHamburgerCleanCanvasEnabled()) << "cleaning any burger table clears the flag";
  EXPECT_TRUE(first.IsCleanCanvasShown());
  EXPECT_FALSE(TableController::IsCoffeeCleanCanvasEnabled());
}

TEST_F(RestaurantTest, ARestaurantThatCannotServeYetTakesNoDivertedPassenger) {
  struct Case {
    bool desk, kitchen, table;
  };
  // Each of the first three rows leaves out one station and the last leaves out none. Every row
  // writes all three flags, so the rows can share one level without affecting each other.
  const Case cases[] = {{false, true, true}, {true, false, true}, {true, true, false}, {true, true, true}};
  r->building->IsActivated = true;
  for (const Case& c : cases) {
    r->desk->IsActivated = c.desk;
    r->kitchen->IsActivated = c.kitchen;
    r->tables.front()->IsActivated = c.table;
    EXPECT_EQ(r->manager->IsThereAvailablePlaceInRestaurant(), c.desk && c.kitchen && c.table)
        << c.desk << c.kitchen << c.table;
  }
  // In play: with no cash desk bought, the first passengers go on to security.
  r->desk->IsActivated = false;
  r->kitchen->IsActivated = false;
  r->tables.front()->IsActivated = false;
  r->building->IsActivated = false;
  ASSERT_TRUE(level->BuyFirstStages());
  ASSERT_TRUE(test::LoopLevel::Buy(*r->building));
  ASSERT_TRUE(test::LoopLevel::Buy(*r->kitchen));
  ASSERT_TRUE(test::LoopLevel::Buy(*r->tables.front()));
  // A passenger reaching security shows that the hand-over after check-in has already been
  // decided, so an empty restaurant afterwards is a refusal and not just a restaurant nobody has
  // reached yet.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !level->security->TotalStagePassengers().empty(); }, 60));
  EXPECT_TRUE(r->manager->RestaurantCustomers().empty());
  // A first customer who was never taken in must not use up the one-time camera shot.
  EXPECT_FALSE(PlayerData::Instance().FirstCustomerShown());
}

TEST_F(RestaurantTest, StaffQueriesCountWorkersPerStationAndCapCleanersAtThree) {
  test::RestaurantLevelDef def;
  def.tables = 5;
  MakeLevel(def);
  // Places a new worker at any building, whether desk, kitchen or table, so the staff queries can
  // be checked without going through hiring.
  auto staff = [&](BuildingControllerBase& b) {
    b.AssignEmployee(
        &cw->world().CreateGameObject("Worker", &cw->level->GetTransform()).AddComponent<EmployeeController>(), false);
  };
  struct Case {
    int opened, staffed;
    bool canHire;
  };
  // In the first row two open tables still lack a worker, yet the answer is no because three
  // cleaners are the limit. The third row has no unstaffed table left, and the last has no open
  // table at all.
  const Case cases[] = {{5, 3, false}, {2, 1, true}, {2, 2, false}, {0, 0, false}};
  for (const Case& c : cases) {
    // A new level for each row, since workers and opened tables from the previous row would be
    // counted too.
    MakeLevel(def);
    for (int i = 0; i < c.opened; ++i) r->tables[static_cast<std::size_t>(i)]->IsActivated = true;
    for (int i = 0; i < c.staffed; ++i) staff(*r->tables[static_cast<std::size_t>(i)]);
    EXPECT_EQ(r->manager->CanHireJanitor(), c.canHire) << c.opened << " open, " << c.staffed << " staffed";
  }

  MakeLevel(def);
  r->desk->IsActivated = true;
  r->kitchen->IsActivated = true;
  r->tables[0]->IsActivated = true;
  r->tables[1]->IsActivated = true;
  EXPECT_EQ(r->manager->GetEmployeeNeededType(RestaurantType::Burger), EmployeeType::BurgerCashDeskEmployee)
      << "an unstaffed desk wins over an unstaffed kitchen";
  EXPECT_EQ(r->manager->CanHireEmployeeBuildings(RestaurantType::Burger, EmployeeType::BurgerKitchenEmployee),
            r->kitchen);
  // The restaurant kind and the worker kind have to agree: a burger cook asked for in a coffee
  // restaurant finds no building, even though the kitchen above is free.
  EXPECT_EQ(r->manager->CanHireEmployeeBuildings(RestaurantType::Coffee, EmployeeType::BurgerKitchenEmployee), nullptr);
  // With the desk, the kitchen and the first table staffed, only the second table is left without
  // a worker. The next need is therefore a cleaner, and the building offered is `tables[1]`.
  staff(*r->desk);
  staff(*r->kitchen);
  staff(*r->tables[0]);
  EXPECT_EQ(r->manager->GetEmployeeNeededType(RestaurantType::Burger), EmployeeType::BurgerCleanerEmployee);
  // The answer follows the kind that is asked about, so the same unstaffed table calls for a
  // coffee cleaner when the question is about coffee.
  EXPECT_EQ(r->manager->GetEmployeeNeededType(RestaurantType::Coffee), EmployeeType::CoffeeCleanerEmployee);
  EXPECT_EQ(r->manager->GetEmployeeNeededType(RestaurantType::None), EmployeeType::None);
  EXPECT_EQ(r->manager->CanHireEmployeeBuildings(RestaurantType::Burger, EmployeeType::BurgerCleanerEmployee),
            r->tables[1]);
  EXPECT_TRUE(r->manager->CanHireEmployee(EmployeeType::BurgerKitchenEmployee)) << "no kitchen takes another worker";
  EXPECT_FALSE(r->manager->CanHireEmployee(EmployeeType::CoffeeCleanerEmployee));
  EXPECT_FALSE(r->manager->CanHireEmployee(EmployeeType::CheckInEmployee));
  EXPECT_FALSE(r->manager->CanHireEmployee(EmployeeType::ShuttleDriverEmployee));
  EXPECT_EQ(r->manager->GetNumberOfEmployeeCountOnRestaurant(), 3);
}

TEST_F(RestaurantTest, ANewGamesEmptyStockShowsTheTruckLessonUntilThePlayerTakesTheBoxesAndNeverAgain) {
  test::RestaurantLevelDef def;
  def.cateringTutorial = true;
  MakeLevel(def);
  // The lesson ends when the boxes reach the player's stack, so a player with a working stack is
  // needed here.
  MakePlayer();
  cw->sim().RunFor(0.2);
  ASSERT_TRUE(r->truck->OnMoveInAnimation());
  EXPECT_TRUE(r->tutorial->IsTruckTutorialShown());
  EXPECT_TRUE(r->tutorialArrow->GetGameObject().ActiveSelf()) << "the arrow points at the cargo pile";
  ASSERT_TRUE(
      cw->sim().RunUntil([&] { return r->cargoPile->CurrentCollectibleCount() == 3 && r->cargoPile->IsReady; }, 10));
  r->cargoPile->Collect();
  // Completion is checked only once all three boxes are on the player's back; collecting the pile
  // merely starts them flying.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return boxStack->CurrentStackIndex() == 2; }, 3));
  EXPECT_TRUE(PlayerData::Instance().TruckTutorialCompleted());
  EXPECT_FALSE(r->tutorial->IsTruckTutorialShown());
  EXPECT_FALSE(r->tutorialArrow->GetGameObject().ActiveSelf());

  // Restarts with 0 boxes, so the stock is as empty as in a new game and the truck comes again.
  // The only difference is the saved completion, which must keep the lesson and its arrow away.
  RemakeWithStock(0, def);
  cw->sim().RunFor(0.2);
  EXPECT_TRUE(r->truck->OnMoveInAnimation()) << "the empty restaurant calls the truck again";
  EXPECT_FALSE(r->tutorial->IsTruckTutorialShown()) << "the lesson is done for good";
}

TEST_F(RestaurantTest, BoxModelsTurnDonutInTheFourthZoneOnlyAndStayDonut) {
  engine::World& w = cw->world();
  engine::RenderSystem& render = engine::RenderSystem::Of(w);
  struct Case {
    std::int32_t airport;
    bool donut;
  };
  // Airports 0, 2 and 3 are the controls that must keep the ordinary print; only 4 changes it.
  for (const Case c : {Case{0, false}, Case{2, false}, Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.airport);
    PlayerData::Instance().SetLastOccupiedAirport(c.airport);
    engine::GameObject& go = w.CreateGameObject("Box");
    // Inactive until the three materials and the donut material's name are set, so the delayed
    // zone check starts with everything it needs.
    go.SetActive(false);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials(
        {render.SharedMaterial("Box"), render.SharedMaterial("Tape"), render.SharedMaterial("Print")});
    auto& model = go.AddComponent<BoxModelBehaviour>();
    model._donutMat = "DonutBox";
    go.SetActive(true);
    // The two runs lie on either side of the 0.1 s delay: at 0.05 s the material must be
    // unchanged, at 0.15 s the zone has been read.
    cw->sim().RunFor(0.05);
    EXPECT_EQ(renderer.SharedMaterials()[2]->Name(), "Print") << "0.1 s of real time before the zone is read";
    cw->sim().RunFor(0.1);
    EXPECT_EQ(model.IsDonut(), c.donut);
    EXPECT_EQ(renderer.SharedMaterials()[2]->Name(), c.donut ? "DonutBox" : "Print");
    EXPECT_EQ(renderer.SharedMaterials()[0]->Name(), "Box") << "only the third material changes";
    // Pooled again in another airport: a donut box stays a donut box.
    PlayerData::Instance().SetLastOccupiedAirport(2);
    // Switching the object off and on imitates its reuse from a pool. The 0.2 s that follow let
    // the delayed zone check run a second time.
    go.SetActive(false);
    go.SetActive(true);
    cw->sim().RunFor(0.2);
    EXPECT_EQ(model.IsDonut(), c.donut);
    // The new zone was really read, so the box stays a donut box by rule and not because the check
    // was skipped.
    EXPECT_EQ(model.LastZoneIndex(), 2);
  }
}

TEST_F(RestaurantTest, AScatteredObjectJumpsOffLiesThreeSecondsShrinksInTwoAndReturnsFullSized) {
  engine::World& w = cw->world();
  engine::GameObject& go = w.CreateGameObject("Loose box");
  go.SetActive(false);
  // A scale other than 1 shows that the object's own size is restored at the end, and not a fixed
  // size of 1.
  go.GetTransform().SetLocalScale(engine::Vector3{2, 2, 2});
  auto& body = go.AddComponent<engine::Rigidbody>();
  // Without gravity, the vertical speed after the first step comes from the upward push alone.
  body.SetUseGravity(false);
  go.AddComponent<ScatterObjectBehaviour>()._forceMultiplier = 2;
  // An old speed of 5 is given on purpose. If it were kept, the push would bring the upward speed
  // above 5, so a result between 0 and 5 proves that it was cleared first.
  body.SetVelocity(engine::Vector3{5, 5, 5});
  go.SetActive(true);
  cw->sim().Step();
  EXPECT_GT(body.Velocity().y, 0) << "pushed up by the multiplier times 10";
  EXPECT_GT(body.AngularVelocity().y, 0);
  EXPECT_LT(body.Velocity().y, 5) << "the old velocity was dropped first";
  // The checks fall at about 2.9 s, 4.0 s and 5.1 s: just before the shrinking starts, halfway
  // through its 2 s, and just after the object has been switched off.
  cw->sim().RunFor(2.9);
  EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 2) << "it lies at full size for 3 s";
  cw->sim().RunFor(1.1);
  EXPECT_LT(go.GetTransform().LocalScale().x, 2) << "then shrinks";
  EXPECT_TRUE(go.ActiveSelf());
  cw->sim().RunFor(1.1);
  EXPECT_FALSE(go.ActiveSelf()) << "gone 5 s after it was dropped";
  EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 2) << "back to its size for the pool";
}

TEST_F(RestaurantTest, ASeatBubbleShowsItsSeatNumber) {
  engine::World& w = cw->world();
  engine::GameObject& go = w.CreateGameObject("Bubble");
  go.SetActive(false);
  // The text object is attached as a child before the bubble is switched on, so the bubble can
  // find it on starting up; one step is then enough for the number to appear.
  auto& text = w.CreateGameObject("Text", &go.GetTransform()).AddComponent<engine::TextMesh>();
  go.AddComponent<SeatBubbleBehaviour>()._seatNumber = 12;
  go.SetActive(true);
  cw->sim().Step();
  EXPECT_EQ(text.Text(), "12");
}

}  // namespace
}  // namespace airport
