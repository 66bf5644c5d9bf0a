// Ticket piles: layout in layers, the shown maximum, collecting into the balance, saving and laying
// out again after a restart, and no ticket lost when the process dies between collect and gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "economy/records/BuildingInformation.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"
#include "engine/tween/TweenSystem.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport {
namespace {

// Follows tickets from being thrown onto a pile, through collection, to the balance and the saved
// statistics. A pile counts more than it shows: pieces beyond its maximum exist only as a number,
// and that number is what gets saved. Collecting empties the pile at once, but the gains arrive
// when the pieces land after 0.9 s, and until then the tickets are still saved as the pile's.
// Saved counts are found again by the pile's id, so they must be seeded before StartLevel and the
// ids must match after a restart.
class PilesTest : public test::TicketLevelTest {
 protected:
  /// `n` counted pieces thrown onto the pile, their jumps run out.
  void Throw(CollectibleBulkBehaviour& pile, int n) {
    for (int i = 0; i < n; ++i) collect->SpawnCollectible(engine::Vector3{5, 0, 5}, &pile);
    // Long enough for the jumps to end, so heights and hidden pieces can be checked right after
    // the call.
    sim().RunFor(0.55);
  }
  static float HeightOf(const CollectibleBulkBehaviour& pile, int piece) {
    return pile.Collectibles[static_cast<std::size_t>(piece)]->GetTransform().Position().y;
  }
};

TEST_F(PilesTest, PiecesFillLayersAndAFullPileCountsWhatItNoLongerShows) {
  MakeLevel();
  CollectibleBulkBehaviour& pile = MakePile("checkin-pile", 4, CollectibleType::Ticket, 10);
  StartLevel();
  // The base points only mark positions; their own renderers are off once the pile has started.
  for (engine::MeshRenderer* r : basePointRenderers) EXPECT_FALSE(r->IsEnabled());
  Throw(pile, 12);
  ASSERT_EQ(pile.CurrentCollectibleCount(), 10);
  EXPECT_EQ(pile.AmountToSave(), 12);
  // The integer division gives the layer. With four base points, pieces 0 to 3 lie at 0, 4 to 7 at
  // 0.08, and 8 and 9 at 0.16.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(HeightOf(pile, i), 0.08f * static_cast<float>(i / 4), 1e-4f) << i;
  int active = 0;
  for (const auto& item : pool->Items())
    for (const auto& copy : item.PooledObjects)
      if (copy && copy->ActiveSelf()) ++active;
  EXPECT_EQ(active, 10) << "pieces thrown onto the full pile are hidden when they land";
  sim().RunForScaled(1.05);
  // The count of 12 is saved, not the 10 pieces on show; otherwise two tickets would be lost with
  // every restart.
  EXPECT_EQ(SavedPile("checkin-pile"), 12);
}

TEST_F(PilesTest, APieceThrownOntoAFullPileIsHiddenWhenItLandsUnlessAWarehouseSpawnerFillsThePile) {
  MakeLevel();
  CollectibleBulkBehaviour& plain = MakePile("plain", 4, CollectibleType::Ticket, 2);
  CollectibleBulkBehaviour& warehouse = MakePile("warehouse", 4, CollectibleType::Ticket, 2);
  engine::GameObject& spawner = sim().world().CreateGameObject("Spawner", &level->GetTransform());
  spawner.SetActive(false);  // it fills nothing by itself here
  // Merely having a spawner assigned changes what happens to the third piece: it stays visible
  // although the maximum is 2.
  warehouse._warehouseItemsSpawnerController = &spawner.AddComponent<WarehouseItemsSpawnerController>();
  StartLevel();
  const struct {
    CollectibleBulkBehaviour* pile;
    int shownAfterLanding;
  } cases[] = {{&plain, 2}, {&warehouse, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pile->Id());
    // Counted as a difference because the pieces of the first pile are still lying there when the
    // second one is filled.
    const auto before = sim().world().FindObjectsOfType<CollectibleBehaviour>();
    Throw(*c.pile, 3);
    const auto after = sim().world().FindObjectsOfType<CollectibleBehaviour>();
    EXPECT_EQ(static_cast<int>(after.size() - before.size()), c.shownAfterLanding);
    EXPECT_EQ(c.pile->AmountToSave(), 3);
  }
}

TEST_F(PilesTest, CollectingPaysEveryPieceAndTheExcessAndEmptiesThePile) {
  // 170 is the default maximum, so 200 saved tickets come back as 170 pieces and 30 that are only
  // counted.
  PlayerData::Instance().TicketBulks()->Set("big", 200);
  MakeLevel(true);
  CollectibleBulkBehaviour& pile = MakePile("big");
  StartLevel();
  ASSERT_EQ(pile.CurrentCollectibleCount(), 170);
  pile.Collect();
  EXPECT_FALSE(pile.HasStacks());
  EXPECT_FALSE(collect->SpendTicket(1)) << "the spend gate is shut while the pieces fly";
  sim().RunFor(0.85);
  EXPECT_EQ(Balance(), 0);
  sim().RunFor(0.1);
  EXPECT_EQ(Balance(), 200) << "the shown pieces land after 0.9 s, the 30 counted beyond the maximum with them";
  EXPECT_EQ(stack->CurrentStackIndex(), stack->MaxStackIndex());
  sim().RunForScaled(1.05);
  EXPECT_EQ(SavedPile("big"), 0);
  EXPECT_EQ(SavedBalance(), 200);
  pile.Collect();
  sim().RunFor(1.0);
  EXPECT_EQ(Balance(), 200) << "an empty pile pays nothing";
}

TEST_F(PilesTest, TheCountBeyondTheShownPiecesIsPaidInOneStepHoweverLarge) {
  PlayerData::Instance().TicketBulks()->Set("big", 1000);
  // Together with the 1000 already paid this exceeds an int, so the balance must stop at
  // INT32_MAX. Paying such an excess ticket by ticket would not finish in the second the test
  // allows.
  PlayerData::Instance().TicketBulks()->Set("huge", INT32_MAX);
  MakeLevel(true);
  CollectibleBulkBehaviour& big = MakePile("big");
  CollectibleBulkBehaviour& huge = MakePile("huge");
  StartLevel();
  std::vector<std::int32_t> gains;
  engine::ScopedConnection signal =
      QuestPropagation::TicketCollectedPropagation.Add([&](std::int32_t gain) { gains.push_back(gain); });
  big.Collect();
  sim().RunFor(1.0);
  EXPECT_EQ(Balance(), 1000);
  EXPECT_EQ(gains.size(), 171u) << "a gain per shown piece and one for the 830 beyond them";
  EXPECT_EQ(std::count(gains.begin(), gains.end(), 830), 1);
  huge.Collect();
  sim().RunFor(1.0);
  EXPECT_EQ(Balance(), INT32_MAX);
  sim().RunForScaled(1.05);
  EXPECT_EQ(SavedPile("huge"), 0);
  EXPECT_EQ(SavedBalance(), INT32_MAX);
}

TEST_F(PilesTest, ARestartRestoresTheBalanceAndEveryPile) {
  MakeLevel();
  CollectibleBulkBehaviour& checkIn = MakePile("checkin-pile");
  CollectibleBulkBehaviour& gate = MakePile("gate-pile");
  CollectibleBulkBehaviour& empty = MakePile("security-pile");
  StartLevel();
  // Saved at once, unlike the thrown pieces, whose counts wait for the next auto-save.
  AutoSaveManager::GainAndSave(42);
  Throw(checkIn, 6);
  Throw(gate, 3);
  // The order matters: the auto-save writes the pile counts into the statistics, then the save
  // pass persists them, and only then may the run be killed.
  sim().RunForScaled(1.05);
  SavePass();
  (void)empty;

  Kill();
  MakeLevel();
  // The earlier references belong to the run that was killed, so the piles are made again under
  // the same ids and held in new variables.
  CollectibleBulkBehaviour& checkIn2 = MakePile("checkin-pile");
  CollectibleBulkBehaviour& gate2 = MakePile("gate-pile");
  CollectibleBulkBehaviour& empty2 = MakePile("security-pile");
  StartLevel();
  EXPECT_EQ(Balance(), 42);
  EXPECT_EQ(checkIn2.CurrentCollectibleCount(), 6);
  EXPECT_EQ(gate2.CurrentCollectibleCount(), 3);
  EXPECT_FALSE(empty2.HasStacks());
  checkIn2.Collect();
  gate2.Collect();
  sim().RunFor(1.0);
  // 42 from the saved balance, 6 from the check-in pile and 3 from the gate pile.
  EXPECT_EQ(Balance(), 51);
}

TEST_F(PilesTest, AProcessKilledBetweenCollectAndGainLosesNoTicket) {
  struct Case {
    const char* name;
    double runAfterCollect;  // seconds of play before the save pass and the kill
    std::int32_t balance;    // saved balance then
    std::int32_t pile;       // saved pile then
  };
  // 5 counted pieces, 3 shown: the shown and the 2 beyond the maximum land at 0.9 s.
  const Case cases[] = {
      {"at once", 0.0, 10, 5},
      {"while the pieces fly", 0.5, 10, 5},
      {"just before the pieces land", 0.85, 10, 5},
      {"after every gain landed", 1.2, 15, 0},
  };
  for (const Case& c : cases) {
    // Ends the run of the previous row before new values are seeded.
    Kill();
    PlayerData::Instance().SetCollectedTicketAmount(10);
    PlayerData::Instance().TicketBulks()->Set("pile", 5);
    MakeLevel(true);
    CollectibleBulkBehaviour& pile = MakePile("pile", 4, CollectibleType::Ticket, 3);
    StartLevel();
    // Persists the seeded 10 and 5, so the kill below has a complete earlier state to fall back
    // on.
    SavePass();
    pile.Collect();
    // The worst moment: every statistic written and persisted just before the process dies.
    if (c.runAfterCollect > 0) sim().RunFor(c.runAfterCollect);
    // SaveAllData puts the live values into the statistics and SavePass persists them; the other
    // way round the last state would miss the store.
    AutoSaveManager::SaveAllData();
    SavePass();
    Kill();
    EXPECT_EQ(SavedBalance(), c.balance) << c.name;
    EXPECT_EQ(SavedPile("pile"), c.pile) << c.name;

    MakeLevel(true);
    CollectibleBulkBehaviour& again = MakePile("pile", 4, CollectibleType::Ticket, 3);
    StartLevel();
    // Collects whatever the killed run left: 5 tickets in the first three rows, none in the last,
    // where the balance already holds them.
    again.Collect();
    sim().RunFor(1.2);
    EXPECT_EQ(Balance(), 15) << c.name << ": every ticket reaches the balance once";
  }
}

TEST_F(PilesTest, TheTutorialPilePaysTheFirstCheckInsPriceInsteadOfItsPieces) {
  MakeLevel(true);
  engine::GameObject& checkIn = sim()->CreateGameObject("FirstCheckIn", &level->GetTransform());
  BuildingInformation& info = checkIn.AddComponent<BuildingInformation>();
  info._id = "checkin-1";
  info._buildingType = BuildingType::CheckInBuilding;
  // Called once the id and the building type are set, and before the level starts, so that the
  // building is ready when the pile needs its price.
  info.Initialize();
  CollectibleBulkBehaviour& pile = MakePile("tutorial");
  pile._isTutorialBulk = true;
  pile._firstCheckIn = &checkIn;
  StartLevel();
  for (int i = 0; i < 4; ++i) collect->SpawnCollectible(&pile);
  pile.Collect();
  // The price of 50 is paid and saved inside Collect, before a piece has landed. The four pieces
  // would have been worth only 4.
  EXPECT_EQ(Balance(), 50);
  EXPECT_EQ(SavedBalance(), 50);
  EXPECT_TRUE(PlayerData::Instance().IsTutorialTicketsCollected());
  sim().RunFor(1.1);
  EXPECT_EQ(Balance(), 50) << "the pieces themselves pay nothing";
  EXPECT_EQ(SavedPile("tutorial"), 0);
}

TEST_F(PilesTest, ABaggagePileWaitsWhileTheDropPointHoldsTheGate) {
  MakeLevel();
  CollectibleBulkBehaviour& pile = MakePile("baggage", 4, CollectibleType::Baggage);
  StartLevel();
  Throw(pile, 2);
  collect->CanCollectBaggage = false;
  // A refused collect changes nothing, so the same call succeeds once the gate is open.
  pile.Collect();
  EXPECT_TRUE(pile.HasStacks());
  collect->CanCollectBaggage = true;
  pile.Collect();
  EXPECT_FALSE(pile.HasStacks());
  sim().RunFor(1.0);
  // Bags go to a count of their own and leave the ticket balance at 0.
  EXPECT_EQ(PlayerData::Instance().CollectedBaggageAmount(), 2);
  EXPECT_EQ(Balance(), 0);
}

TEST_F(PilesTest, AManagerOutsideTheLevelSavesItWhenDisposedAndGathersTheNextLevel) {
  MakeLevel(true);
  // Taken out of the level so that both managers survive when the level object is destroyed below.
  save->GetTransform().SetParent(nullptr);
  collect->GetTransform().SetParent(nullptr);
  CollectibleBulkBehaviour& first = MakePile("first");
  StartLevel();
  Throw(first, 4);
  first.Collect();
  // Well short of the 0.9 s landing time, so all four gains are still under way when the tweens
  // are killed.
  sim().RunFor(0.3);
  // Disposing kills every tween (the gains in flight and the spend gate's reopening), then tells.
  engine::TweenSystem::Of(sim().world()).KillAll();
  InGameController::LevelDisposed.Raise();
  EXPECT_EQ(SavedPile("first"), 4) << "the pieces whose gains never landed stay in the pile";
  EXPECT_EQ(Balance(), 0);
  // The tween that would have reopened the gate was killed too. Without a reset on disposal
  // spending would stay shut in the next level.
  EXPECT_TRUE(collect->IsReadyToSpend);
  sim()->Destroy(level->GetGameObject());
  sim().Step();

  // MakePile puts its piles under this pointer, so it must point to the new level first.
  level = &sim()->CreateGameObject("Level2").AddComponent<LevelBehaviour>();
  CollectibleBulkBehaviour& second = MakePile("second");
  // Raised by hand to tell the surviving managers about the new level; the 0.3 s after it lets the
  // auto-save gather the second pile.
  LevelBehaviour::Started.Raise();
  sim().RunFor(0.3);
  Throw(second, 2);
  sim().RunForScaled(1.05);
  EXPECT_EQ(SavedPile("second"), 2) << "the next level's piles are saved by the same manager";
}

}  // namespace
}  // namespace airport
