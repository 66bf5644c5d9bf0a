// Suitcases on the stage belts of the code-made airport: laid on the check-in belt while their
// passenger is served, slid through the security scanner, back on the passenger, or thrown onto
// the lane's baggage pile when baggage carrying is on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "airport/baggage/BaggageBehaviour.h"
#include "characters/passengers/PassengerController.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "foundation/routines/CoroutineWorker.h"
#include "tests/airport/support/LoopLevel.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Plays a code-made airport for ninety simulated seconds and samples, after every frame, where the
// suitcase of the passenger in service at the first desk and at the lane lies. MakeLevel builds
// the world and places the drop point and belt ends, so it has to run before Watch or any use of
// world(). Watch fills two sets of passengers, and the tests judge the run by the sizes of those
// sets and by who still has a suitcase out at the end. The second test adds a baggage pile to the
// lane before the stages are bought.
class BaggageBeltsTest : public test::EconomyTest {
 protected:
  /// The airport; `remote` settings are delivered once its world is made (which resets them).
  void MakeLevel(const std::string& remote = {}) {
    // The economy fixture's world already holds the routine worker. It is destroyed, and a step is
    // run so that it is gone before the level's own world is built.
    if (CoroutineWorker* worker = CoroutineWorker::Instance()) {
      sim()->Destroy(worker->GetGameObject());
      sim().Step();
    }
    test::LoopLevelDef def;
    def.bindStore = [this, remote] {
      // The store is chosen before the statistics are initialised, so the level reads this
      // fixture's save data.
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
      if (!remote.empty()) DeliverRemote(remote);
    };
    level = std::make_unique<test::LoopLevel>(def);
    engine::World& w = level->cw->world();
    engine::GameObject& drop = w.CreateGameObject("BaggageDrop", &level->desk1->GetTransform());
    // Set as a world position after parenting, because Watch compares it with the suitcase's world
    // position.
    drop.GetTransform().SetPosition(kDeskDrop);
    level->desk1->_baggageDropPoint = drop;
    // Both desks share one drop object; Watch samples the first desk alone.
    level->desk2->_baggageDropPoint = drop;
    engine::GameObject& start = w.CreateGameObject("BeltStart", &level->lane->GetTransform());
    start.GetTransform().SetPosition(kBeltStart);
    engine::GameObject& end = w.CreateGameObject("BeltEnd", &level->lane->GetTransform());
    end.GetTransform().SetPosition(kBeltEnd);
    level->lane->_baggageStartPoint = start;
    level->lane->_baggageEndPoint = end;
  }
  void TearDown() override { level.reset(); }
  engine::World& world() { return level->cw->world(); }

  /// Every frame for `seconds`: where the suitcases of passengers in service are.
  void Watch(double seconds) {
    // Counts 60 frames a second, so 90 seconds are 5400 steps.
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      level->cw->sim().Step();
      for (BuildingControllerBase* b :
           {static_cast<BuildingControllerBase*>(level->desk1), static_cast<BuildingControllerBase*>(level->lane)}) {
        PassengerController* p = b->CurrentProcessingPassenger;
        BaggageBehaviour* bag = p != nullptr ? p->Baggage() : nullptr;
        // Skips a building between passengers, a passenger without a suitcase and a suitcase still
        // being carried.
        if (bag == nullptr || !bag->IsOut()) continue;
        const engine::Vector3 at = bag->GetTransform().Position();
        // A squared distance below 1e-6 means within 0.001 units of the drop point.
        if (b == level->desk1 && (at - kDeskDrop).SqrMagnitude() < 1e-6f) onCheckInBelt.insert(p);
        // Both belt ends share x 3.6, so a sliding suitcase keeps it. The z range 18.85 to 21.35
        // leaves out a suitcase resting at either end.
        if (b == level->lane && at.x == kBeltStart.x && at.z > kBeltStart.z + 0.05f && at.z < kBeltEnd.z - 0.05f)
          ridingScanner.insert(p);
      }
    }
  }

  static constexpr engine::Vector3 kDeskDrop{3.3f, 0.9f, 11.5f};
  static constexpr engine::Vector3 kBeltStart{3.6f, 0.9f, 18.8f};
  static constexpr engine::Vector3 kBeltEnd{3.6f, 0.9f, 21.4f};
  std::unique_ptr<test::LoopLevel> level;
  // Sets, because one ride spans many frames and must count its passenger once.
  std::set<PassengerController*> onCheckInBelt, ridingScanner;
};

TEST_F(BaggageBeltsTest, SuitcasesRideTheCheckInAndSecurityBeltsAndGoBackToTheirPassengers) {
  MakeLevel();
  ASSERT_TRUE(level->BuyFirstStages());
  Watch(90.0);
  EXPECT_GE(onCheckInBelt.size(), 3u) << "laid on the check-in belt while served";
  EXPECT_GE(ridingScanner.size(), 3u) << "sliding through the scanner";
  int out = 0;
  for (PassengerController* p : ridingScanner) {
    // A passenger still in service may rightly have the suitcase out, so those two are left out of
    // the count.
    if (BaggageBehaviour* bag = p->Baggage(); bag != nullptr && bag->IsOut() &&
                                              p != level->lane->CurrentProcessingPassenger &&
                                              p != level->desk1->CurrentProcessingPassenger)
      ++out;
  }
  EXPECT_EQ(out, 0) << "served passengers carry their suitcase again";
}

TEST_F(BaggageBeltsTest, WithBaggageCarryingOnSecurityThrowsSuitcasesOntoItsBaggagePile) {
  MakeLevel(R"({"baggageCarryEnabled":true})");
  engine::World& w = world();
  engine::GameObject& bagTemplate = w.CreateTemplate("Bag");
  bagTemplate.AddComponent<BaggageCollectibleBehaviour>()._collectibleType = CollectibleType::Baggage;
  // SetItems replaces the whole list, so the present items are copied and the new one is appended
  // to them.
  std::vector<ObjectPoolItem> items = level->cw->pool->Items();
  items.emplace_back(ObjectName::BaggageForStack, &bagTemplate, 0);
  level->cw->pool->SetItems(std::move(items));
  engine::GameObject& pileObject = w.CreateGameObject("BaggagePile", &level->lane->GetTransform());
  // Kept inactive until its base point, id and type are set, so the pile first becomes active
  // fully configured.
  pileObject.SetActive(false);
  engine::GameObject& base = w.CreateGameObject("Base", &pileObject.GetTransform());
  auto& pile = pileObject.AddComponent<CollectibleBulkBehaviour>();
  pile._collectibleBasePoints.emplace_back(base.AddComponent<engine::MeshRenderer>());
  pile._id = "lane-1.baggage";
  pile._collectibleType = CollectibleType::Baggage;
  pileObject.SetActive(true);
  level->lane->_baggageBulk = pile;
  ASSERT_TRUE(level->BuyFirstStages());
  Watch(90.0);
  EXPECT_GE(pile.AmountToSave(), 3) << "one suitcase per screened passenger";
  // Throwing comes on top of the scanner ride and does not replace it.
  EXPECT_GE(ridingScanner.size(), 3u);
}

}  // namespace
}  // namespace airport
