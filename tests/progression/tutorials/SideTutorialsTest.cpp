// The side tutorials on the first airport's own content: the feature zones the first gate reveals,
// with a camera shot each; the managers removed where their feature is off; the bus stop shown once
// enough buildings are open; the baggage lessons across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "airport/baggage/BaggageDropPointBehaviour.h"
#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/BaggageCollectibleBehaviour.h"
#include "economy/records/BuildingInformation.h"
#include "engine/physics/Collider.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/TutorialManagers.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

/// The first airport (or the airport last played) from the install's save, past the main
/// tutorial; `beforeLevel` runs once the saved progress is loaded, before the boot scene.
class SideTutorialAirport {
 public:
  // Step 20 is written before the callback, so the main tutorial is over and hides no zones of its
  // own; what the tests find hidden then comes from the side tutorials. A callback may still
  // overwrite it.
  explicit SideTutorialAirport(const test::TempFolder& install, const std::function<void()>& beforeLevel = {})
      : run(install) {
    run.Start();
    PlayerData::Instance().SetTutorialStep(20);
    if (beforeLevel) beforeLevel();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0))
        << "the level starts";
  }

  /// Remote settings as the last handshake left them (set before the level starts).
  static void Remote(const std::string& json) {
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, json));
    QorGm::RemoteSettings().InitializeOffline();
  }

  template <class T>
  T* Find() {
    // Includes inactive objects, so null means the manager is gone from the level and not merely
    // switched off. The feature-off test depends on that difference.
    return run.world().FindObjectOfType<T>(true);
  }
  BuildingContainer* Building(const std::string& id) {
    // An unknown id records a failure and returns null; the zone and purchase helpers below turn
    // that into false or null.
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<BuildingContainer>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  /// The building's buy zone is not hidden (its collider is on).
  bool ZoneShown(const std::string& id) {
    // Reads the collider the building itself refers to instead of looking up a child by name. A
    // missing container, building or collider gives false.
    const BuildingContainer* c = Building(id);
    const engine::Collider* collider =
        c != nullptr && c->Building() != nullptr ? c->Building()->_activationCollider.Get() : nullptr;
    return collider != nullptr && collider->IsEnabled();
  }
  // The object a feature's camera shot is expected to look at, used for comparing with
  // LastCameraShot.
  engine::GameObject* ClosedZone(const std::string& id) {
    const BuildingContainer* c = Building(id);
    return c != nullptr && c->Building() != nullptr ? c->Building()->_closedBuildingActivationZone.Get() : nullptr;
  }
  bool Buy(const std::string& id) {
    BuildingContainer* c = Building(id);
    if (c == nullptr) return false;
    // Grants the remaining price first, so a purchase does not depend on the balance left by
    // earlier ones.
    AutoSaveManager::GainAndSave(c->GetBuildingInformation()->RemainCost());
    return c->TryBuy();
  }
  /// Buys buildings that count as opened until `count` are open.
  void OpenUntil(int count) {
    // The order matters to the tests. From nothing open, ten reaches a1.wait.gate.2 and eleven
    // adds a1.vending.ci.1, leaving both a1.vending.sec machines to be bought afterwards. No gate
    // is listed, because opening one would unlock the side features as well.
    static const char* const kOrder[] = {"a1.checkin.1",     "a1.wait.checkin", "a1.security.1",   "a1.wait.security",
                                         "a1.checkin.2",     "a1.checkin.3",    "a1.security.2",   "a1.security.3",
                                         "a1.wait.gate.1",   "a1.wait.gate.2",  "a1.vending.ci.1", "a1.vending.ci.2",
                                         "a1.vending.sec.1", "a1.vending.sec.2"};
    for (const char* id : kOrder) {
      // Tested before each purchase, so buying stops exactly at the count; buildings already open
      // are skipped further down.
      if (BuildingControllerBase::ActivatedBuildingCount >= count) return;
      const BuildingContainer* c = Building(id);
      if (c != nullptr && !c->Building()->IsActivated) {
        ASSERT_TRUE(Buy(id)) << id;
      }
    }
    // Fails if the list ran out too early or if more than count were open to begin with.
    ASSERT_EQ(BuildingControllerBase::ActivatedBuildingCount, count);
  }

  // Public, so that tests can advance time and create or destroy objects in the world.
  test::LevelRun run;
};

// The feature zones of the first airport, one or two of each list.
const char* const kFeatureZones[] = {"a1.burger",    "a1.coffee.table.2",   "a1.burger.cashdesk.1",
                                     "a1.freeshop",  "a1.clothing.shelf.1", "a1.vip.lot",
                                     "a1.shuttle.1", "a1.shuttle.2"};

// False as soon as one flag is missing, so it cannot show that none is set. The test below
// therefore checks the three flags one by one before the gate opens.
bool AllUnlocked() {
  const PlayerData& d = PlayerData::Instance();
  return d.VIPUnlocked() && d.StoresUnlocked() && d.CateringUnlocked();
}

// Buys a desk and a lane first to show that opening just any building reveals nothing, then the
// first gate, which reveals all the listed zones, and lastly a second gate, which must add no
// shots.
TEST(SideTutorialsTest, RestaurantsShopsAndVIPBuildingsShowWhenTheFirstGateOpensEachWithItsCameraShot) {
  test::TempFolder install;
  SideTutorialAirport airport(install);
  airport.run.sim().RunFor(2.5);  // the camera takes shots from 2 s on
  for (const char* id : kFeatureZones) EXPECT_FALSE(airport.ZoneShown(id)) << id << " hidden in a new game";
  EXPECT_TRUE(airport.ZoneShown("a1.gate.1"));
  EXPECT_TRUE(airport.ZoneShown("a1.checkin.2")) << "what the side tutorials do not list keeps its zone";

  ASSERT_TRUE(airport.Buy("a1.checkin.1"));
  ASSERT_TRUE(airport.Buy("a1.security.1"));
  airport.run.sim().RunFor(1.5);
  for (const char* id : kFeatureZones) EXPECT_FALSE(airport.ZoneShown(id)) << id << " waits for a gate";
  EXPECT_FALSE(PlayerData::Instance().VIPUnlocked() || PlayerData::Instance().StoresUnlocked() ||
               PlayerData::Instance().CateringUnlocked());
  EXPECT_FALSE(airport.Find<CateringTutorialManager>()->IsTruckTutorialShown())
      << "the truck lesson waits for the restaurants to show";

  // The zones, flags and truck lesson are checked with no frame in between, so the reveal has to
  // happen within the purchase. Only the camera shots come later.
  ASSERT_TRUE(airport.Buy("a1.gate.1"));
  for (const char* id : kFeatureZones) EXPECT_TRUE(airport.ZoneShown(id)) << id << " revealed by the first gate";
  EXPECT_TRUE(AllUnlocked());
  const VIPTutorialManager* vip = airport.Find<VIPTutorialManager>();
  const ShopTutorialManager* shop = airport.Find<ShopTutorialManager>();
  const CateringTutorialManager* catering = airport.Find<CateringTutorialManager>();
  ASSERT_TRUE(vip != nullptr && shop != nullptr && catering != nullptr);
  EXPECT_TRUE(catering->IsTruckTutorialShown()) << "the truck lesson with the restaurants";
  // This run and the next straddle the 1 s delay: no shot after 0.9 s, the shots taken after 1.1
  // s. Adding up the three counts lets one check cover the three managers.
  airport.run.sim().RunFor(0.9);
  EXPECT_EQ(vip->CameraShotCount() + shop->CameraShotCount() + catering->CameraShotCount(), 0)
      << "the shots come 1 s after the unlock";
  airport.run.sim().RunFor(0.2);
  EXPECT_EQ(vip->LastCameraShot(), airport.ClosedZone("a1.vip.lot"));
  EXPECT_EQ(shop->LastCameraShot(), airport.ClosedZone("a1.freeshop"));
  EXPECT_EQ(catering->LastCameraShot(), airport.ClosedZone("a1.burger"));
  const CameraManager* camera = CameraManager::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->TutorialPriority(), CameraManager::kTutorialPriority) << "a shot plays";

  // The total has to stay at 3, one shot per feature. The 1.5 s run is longer than the shot delay,
  // so a repeated shot would have been counted.
  ASSERT_TRUE(airport.Buy("a1.gate.2"));
  airport.run.sim().RunFor(1.5);
  EXPECT_EQ(vip->CameraShotCount() + shop->CameraShotCount() + catering->CameraShotCount(), 3)
      << "a second gate unlocks nothing more";
}

// Combines a gate open at load with flags already saved. Either one shows the zones, but a shot is
// taken only where the start does the unlocking itself: gate open and flags unset.
TEST(SideTutorialsTest, TheStartRevealsTheFeaturesOfAGameWhoseGateIsOpenAndKeepsUnlockedOnesIdle) {
  const struct {
    const char* name;
    bool gateOpen;
    bool flagsSaved;
    bool shown;
    // Zero with saved flags even when a gate is open, since the player has seen these features
    // revealed before.
    int shots;  ///< each feature's
  } cases[] = {
      {"a new game", false, false, false, 0},
      {"a gate open at load, the flags unset", true, false, true, 1},
      {"the flags saved, no gate open", false, true, true, 0},
      {"the flags saved and a gate open", true, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    SideTutorialAirport airport(install, [&] {
      // Marks the gate as open in the progress before the level loads. Buying it afterwards would
      // test the reveal during play, not the one at the start.
      if (c.gateOpen) PlayerData::Instance().ActivatedBuildings()->Set("a1.gate.1", true);
      if (c.flagsSaved) {
        PlayerData::Instance().SetVIPUnlocked(true);
        PlayerData::Instance().SetStoresUnlocked(true);
        PlayerData::Instance().SetCateringUnlocked(true);
      }
    });
    // Longer than the 1 s shot delay, so a count of 0 means that no shot was due and not that it
    // was still to come.
    airport.run.sim().RunFor(1.5);
    for (const char* id : kFeatureZones) EXPECT_EQ(airport.ZoneShown(id), c.shown) << id;
    EXPECT_EQ(AllUnlocked(), c.gateOpen || c.flagsSaved);
    // The order is relied on below, where indexes 0, 1 and 2 are matched to the VIP, shop and
    // catering zones.
    const TutorialManagerBase* managers[] = {airport.Find<VIPTutorialManager>(), airport.Find<ShopTutorialManager>(),
                                             airport.Find<CateringTutorialManager>()};
    for (const TutorialManagerBase* m : managers) {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->CameraShotCount(), c.shots) << m->GetGameObject().Name();
    }
    if (c.shots > 0) {
      EXPECT_EQ(managers[0]->LastCameraShot(), airport.ClosedZone("a1.vip.lot"));
      EXPECT_EQ(managers[1]->LastCameraShot(), airport.ClosedZone("a1.freeshop"));
      EXPECT_EQ(managers[2]->LastCameraShot(), airport.ClosedZone("a1.burger"));
    }
  }
}

// A manager that stays hides its zones in this new game, and one that is removed leaves them
// showing. With VIPs off, a1.vip.lot is therefore in the shown list and a1.freeshop in the hidden
// one.
TEST(SideTutorialsTest, AFeatureOffHereRemovesItsTutorialAndLeavesItsZonesAlone) {
  const struct {
    const char* name;
    const char* remote;
    std::int32_t airport;  ///< the airport last played (0: the first)
    // The first two rows differ just in newAirportsEnabled: with the store switch off, the shop
    // tutorial goes when that is off too and stays when it is on.
    bool shop;             ///< the shop tutorial stays
    bool vip;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  } cases[] = {
      {"both store switches off",
       R"({"storeEnabled":false,"newAirportsEnabled":false})",
       0,
       false,
       true,
       {"a1.freeshop", "a1.clothing.cashdesk.1"},
       {"a1.vip.lot", "a1.burger"}},
      {"the store switch off, new airports on",
       R"({"storeEnabled":false,"newAirportsEnabled":true})",
       0,
       true,
       true,
       {},
       {"a1.freeshop", "a1.vip.lot"}},
      {"VIPs off", R"({"vipEnabled":false})", 0, true, false, {"a1.vip.lot", "a1.shuttle.1"}, {"a1.freeshop"}},
      {"an airport without the Store mechanic", nullptr, 1, false, true, {}, {"a4.vip.lot", "a4.burger"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    SideTutorialAirport airport(install, [&] {
      if (c.remote != nullptr) SideTutorialAirport::Remote(c.remote);
      // Zero leaves the save's own value in place. The last row writes 1, which is why its zones
      // carry a4 ids.
      if (c.airport != 0) PlayerData::Instance().SetLastOccupiedAirport(c.airport);
    });
    airport.run.sim().RunFor(0.5);
    EXPECT_EQ(airport.Find<ShopTutorialManager>() != nullptr, c.shop);
    EXPECT_EQ(airport.Find<VIPTutorialManager>() != nullptr, c.vip);
    EXPECT_NE(airport.Find<CateringTutorialManager>(), nullptr) << "the catering tutorial always stays";
    for (const char* id : c.shown) EXPECT_TRUE(airport.ZoneShown(id)) << id;
    for (const char* id : c.hidden) EXPECT_FALSE(airport.ZoneShown(id)) << id;
  }
}

// The bus stop's lesson, with a desk of the level standing in for the stop.
class BusLesson {
 public:
  // OpenUntil does not buy this desk, so opening buildings to reach a count cannot change the
  // stop's own zone.
  static constexpr const char* kStop = "a1.checkin.4";

  // Builds the lesson without starting it, so a test can first open buildings and then choose the
  // moment the lesson begins.
  explicit BusLesson(SideTutorialAirport& airport) {
    // The level's own lesson (if any) must not take the flag first.
    for (BusTutorialManager* own : airport.run.world().FindObjectsOfType<BusTutorialManager>(true))
      airport.run.world().Destroy(own->GetGameObject());
    // Lets the destroyed lessons go before the new one is made.
    airport.run.sim().Step();
    engine::GameObject& go = airport.run.world().CreateGameObject(
        "BusLesson", airport.Find<CateringTutorialManager>()->GetTransform().Parent());
    // Switched off before the component is added, so the lesson cannot start until _bus has been
    // set. Adding it to an active object would let it run with no stop to hide.
    go.SetActive(false);
    _lesson = &go.AddComponent<BusTutorialManager>();
    _lesson->_bus = airport.Building(kStop);
  }
  // Activation is what starts the lesson, and the 1 s check is timed from here. Call it after the
  // buildings needed at the start are open.
  BusTutorialManager& Start() {
    _lesson->GetGameObject().SetActive(true);
    return *_lesson;
  }

 private:
  // Not owned: the world holds the component, and this pointer is good for as long as the level
  // is.
  BusTutorialManager* _lesson = nullptr;
};

TEST(SideTutorialsTest, TheBusStopShowsOnceMoreThanTenBuildingsAreOpen) {
  const struct {
    const char* name;
    int openAtStart;
    // Empty means that enough buildings were open at the start. Otherwise there is one entry per
    // purchase: from nine open, the tenth gives false and the eleventh true.
    std::vector<bool> afterEachPurchase;  ///< shown after each further building bought
  } cases[] = {
      {"eleven open at the start: 1 s later", 11, {}},
      {"ten open: the eleventh", 10, {true}},
      {"nine open: not the tenth, the eleventh", 9, {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    SideTutorialAirport airport(install);
    BusLesson bus(airport);
    // Opened before the lesson starts, so that it meets them as a count and not as purchases made
    // while it listens.
    airport.OpenUntil(c.openAtStart);
    BusTutorialManager& lesson = bus.Start();
    airport.run.sim().RunFor(0.1);
    EXPECT_FALSE(airport.ZoneShown(BusLesson::kStop)) << "hidden from the moment it is enabled";
    // Brings the time to 0.9 s, just short of the check at 1 s; the 0.2 s further down carry it to
    // 1.1 s.
    airport.run.sim().RunFor(0.8);
    EXPECT_FALSE(airport.ZoneShown(BusLesson::kStop)) << "checked 1 s after the start";
    airport.run.sim().RunFor(0.2);
    const bool early = c.afterEachPurchase.empty();
    EXPECT_EQ(airport.ZoneShown(BusLesson::kStop), early);
    // A lesson that has shown the stop has nothing left to wait for, so listening is the opposite
    // of having been early.
    EXPECT_EQ(lesson.IsListening(), !early);
    // Neither of these is reached by OpenUntil for counts up to eleven, so both are still closed
    // and each purchase adds one.
    const char* const more[] = {"a1.vending.sec.1", "a1.vending.sec.2"};
    for (std::size_t i = 0; i < c.afterEachPurchase.size(); ++i) {
      ASSERT_TRUE(airport.Buy(more[i]));
      // Checked right after the purchase with no frame run, so the stop has to appear within the
      // call that opens the eleventh building.
      EXPECT_EQ(airport.ZoneShown(BusLesson::kStop), c.afterEachPurchase[i]) << "after " << more[i];
    }
    EXPECT_TRUE(PlayerData::Instance().BusTutorialCompleted());
    EXPECT_FALSE(lesson.IsListening());
    EXPECT_EQ(lesson.CameraShotCount(), 1) << "a shot at once";
    EXPECT_EQ(lesson.LastCameraShot(), airport.ClosedZone(BusLesson::kStop));
  }
}

// The saved flag shows the stop without counting buildings, while switching the seating games off
// keeps it hidden whether the flag is saved or eleven are open. No row may take a shot or go on
// listening.
TEST(SideTutorialsTest, TheBusStopFollowsItsFlagAndStaysHiddenWithTheSeatingGamesOff) {
  const struct {
    const char* name;
    const char* remote;
    bool flagSaved;
    bool shown;
  } cases[] = {
      {"the flag saved: shown at the start", nullptr, true, true},
      {"seating games off, the flag saved", R"({"managementMinigameEnabled":false})", true, false},
      {"seating games off, eleven open", R"({"managementMinigameEnabled":false})", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    SideTutorialAirport airport(install, [&] {
      if (c.remote != nullptr) SideTutorialAirport::Remote(c.remote);
      PlayerData::Instance().SetBusTutorialCompleted(c.flagSaved);
    });
    BusLesson bus(airport);
    // Gives the unsaved row the count that would normally reveal the stop, so the switch is the
    // one thing left to keep it hidden.
    if (!c.flagSaved) airport.OpenUntil(11);
    BusTutorialManager& lesson = bus.Start();
    airport.run.sim().RunFor(0.1);
    // Checked at 0.1 s and again at 2.1 s. The first shows that a saved flag does not wait for the
    // 1 s check, the second that this check changes nothing in either direction.
    EXPECT_EQ(airport.ZoneShown(BusLesson::kStop), c.shown);
    airport.run.sim().RunFor(2.0);
    EXPECT_EQ(airport.ZoneShown(BusLesson::kStop), c.shown);
    EXPECT_FALSE(lesson.IsListening());
    EXPECT_EQ(lesson.CameraShotCount(), 0);
  }
}

TEST(SideTutorialsTest, TheLevelsBusStopShowsAtTheEleventhOpenedBuilding) {
  test::TempFolder install;
  SideTutorialAirport airport(install);
  airport.run.sim().RunFor(1.5);
  EXPECT_FALSE(airport.ZoneShown("a1.bus"));
  airport.OpenUntil(10);
  EXPECT_FALSE(airport.ZoneShown("a1.bus"));
  // The last building in OpenUntil's order, so it is still closed after ten and makes the count
  // eleven.
  ASSERT_TRUE(airport.Buy("a1.vending.sec.2"));
  EXPECT_TRUE(airport.ZoneShown("a1.bus")) << "the eleventh";
  EXPECT_EQ(airport.Find<BusTutorialManager>()->LastCameraShot(), airport.ClosedZone("a1.bus"));
}

// The baggage lessons: the drop point's arrows are out.
bool DropArrowsOut(SideTutorialAirport& airport) {
  // False when the manager is missing or the drop lesson is not showing. Otherwise the arrow has
  // to be visible and stand over the drop point: same x and z, and y higher by kArrowOffset,
  // within a thousandth on each axis.
  const BaggageTutorialManager* lesson = airport.Find<BaggageTutorialManager>();
  if (lesson == nullptr || !lesson->IsDropLessonShown()) return false;
  const VerticalIndicatorBehaviour* vertical = lesson->GetVerticalIndicator();
  const engine::Vector3 drop = lesson->_baggageDropPoint.Get()->GetTransform().Position();
  const engine::Vector3 arrow = vertical->GetTransform().Position();
  return vertical->GetGameObject().ActiveSelf() && vertical->ArrowRenderer()->IsEnabled() &&
         std::abs(arrow.x - drop.x) < 1e-3f && std::abs(arrow.z - drop.z) < 1e-3f &&
         std::abs(arrow.y - drop.y - BaggageTutorialManager::kArrowOffset) < 1e-3f;
}

constexpr const char* kBaggageOn = R"({"baggageCarryEnabled":true})";

// Baggage carrying on; the truck lesson done (its arrows would be the pair drawn otherwise).
void BaggageGame() {
  // Passed as the beforeLevel callback, so both the setting and the flag are in place before the
  // managers start. The restart test passes it to both of its runs.
  SideTutorialAirport::Remote(kBaggageOn);
  PlayerData::Instance().SetTruckTutorialCompleted(true);
}

// Two runs share one folder: the first collects a bag and quits, the second has to find the
// half-finished lesson in the save and bring the arrows back until delivery.
TEST(SideTutorialsTest, ABagCollectedPointsAtTheDropPointAgainAfterARestartUntilItIsDelivered) {
  test::TempFolder install;
  {
    // The block ends the first run before the second one opens the same folder.
    SideTutorialAirport airport(install, BaggageGame);
    airport.run.sim().RunFor(0.5);
    EXPECT_FALSE(DropArrowsOut(airport));
    engine::GameObject& bag = airport.run.world().CreateGameObject("Bag");
    // A bare object with just this component is enough: the lesson reacts to the collected signal,
    // so no bag has to be picked up in the level. The player is left carrying nothing that could
    // be delivered by chance.
    bag.AddComponent<BaggageCollectibleBehaviour>().InvokeCollected(true);
    airport.run.sim().RunFor(0.5);
    // Collected but not dropped is the state the restart has to resume from, so both flags are
    // checked.
    EXPECT_TRUE(PlayerData::Instance().BaggageCollectTutorialCompleted());
    EXPECT_FALSE(PlayerData::Instance().BaggageDropTutorialCompleted());
    EXPECT_TRUE(DropArrowsOut(airport));
    const BaggageTutorialManager* lesson = airport.Find<BaggageTutorialManager>();
    EXPECT_EQ(lesson->CameraShotCount(), 1);
    EXPECT_EQ(lesson->LastCameraShot(), lesson->_baggageDropPoint.Get());
    airport.run.world().Quit();  // closed before the bag is dropped
  }
  SideTutorialAirport airport(install, BaggageGame);
  airport.run.sim().RunFor(0.5);
  EXPECT_TRUE(DropArrowsOut(airport)) << "the drop lesson again";
  BaggageTutorialManager* lesson = airport.Find<BaggageTutorialManager>();
  EXPECT_EQ(lesson->CameraShotCount(), 0) << "no shot for the resumed lesson";
  PlayerController* player = PlayerController::Find();
  ASSERT_NE(player, nullptr);
  // Placing the player on the drop point replaces the walk. The delivery then has up to 5 s to set
  // the flag, after which the lesson and its arrow have to be gone.
  player->GetTransform().SetPosition(lesson->_baggageDropPoint.Get()->GetTransform().Position());
  ASSERT_TRUE(airport.run.sim().RunUntil([] { return PlayerData::Instance().BaggageDropTutorialCompleted(); }, 5.0))
      << "the delivery ends the lesson";
  EXPECT_FALSE(lesson->IsDropLessonShown());
  EXPECT_FALSE(lesson->GetVerticalIndicator()->GetGameObject().ActiveSelf());
}

// Of the four rows, the arrows are due in the one with baggage on, a bag collected and none
// dropped. Changing any of the three is enough to keep them away.
TEST(SideTutorialsTest, TheDropLessonResumesOnlyBetweenTheTwoLessonsWithBaggageOn) {
  const struct {
    const char* name;
    bool baggageOn;
    bool collected;
    bool dropped;
    bool arrows;
  } cases[] = {
      {"between the lessons", true, true, false, true},
      {"between the lessons, baggage off", false, true, false, false},
      {"both done", true, true, true, false},
      {"none done", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    SideTutorialAirport airport(install, [&] {
      if (c.baggageOn) BaggageGame();
      // Repeated here because the row with baggage off does not call BaggageGame; the truck lesson
      // is then done in all the rows and cannot be the reason for a difference.
      PlayerData::Instance().SetTruckTutorialCompleted(true);
      PlayerData::Instance().SetBaggageCollectTutorialCompleted(c.collected);
      PlayerData::Instance().SetBaggageDropTutorialCompleted(c.dropped);
    });
    airport.run.sim().RunFor(0.5);
    EXPECT_EQ(DropArrowsOut(airport), c.arrows);
  }
}

}  // namespace
}  // namespace airport
