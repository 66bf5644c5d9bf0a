// Gate wings and the VIP building: buying a wing opens its region, shows its gates and re-draws
// their quotas; the shared pile; the first airport's wings opening at start; the VIP swap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "airport/regions/AstarGridManager.h"
#include "airport/wings/RegionController.h"
#include "airport/wings/VIPController.h"
#include "tests/airport/support/FlightLevel.h"

namespace airport {
namespace {

// Adds to a flight level the parts of a gate wing and checks what opening it changes, whether it
// is bought or opens at start; a VIP building is tested in the same level. MakeWingLevel creates
// the shared parts and fills the pointers, and MakeWing then wires them into a wing and activates
// it, so the two must run in that order. SetUp does the first step, except where a test has to
// seed the save beforehand. Results are read from the objects and from the PlayerData singleton,
// which the level's buildings share.
class WingsTest : public test::FlightLevelTest {
 protected:
  void SetUp() override { MakeWingLevel(); }

  // `beforeLevel` is passed on to MakeLevel, so that a test can write to the save before the
  // wing's parts and the wing exist.
  void MakeWingLevel(const std::function<void()>& beforeLevel = {}) {
    MakeLevel(beforeLevel);
    engine::World& w = level->world();
    w.CreateGameObject("Grid").AddComponent<AstarGridManager>();
    root = &level->loop.cw->level->GetTransform();
    // A second gate of the wing: a gate without a queue of its own.
    engine::GameObject& g2 = Inactive("gate-2");
    g2.AddComponent<BuildingContainer>();
    g2.AddComponent<BuildingInformation>()._id = "gate-2";
    g2.GetComponent<BuildingInformation>()->_buildingType = BuildingType::LandingGateBuilding;
    gate2 = &g2.AddComponent<GateController>();
    // Activated only now, so that the gate starts with its id and building type in place.
    g2.SetActive(true);
    wall = &w.CreateGameObject("Wall", root);
    // Hidden, like the waiting building below, so that finding them active later proves that the
    // wing showed them.
    wall->SetActive(false);
    waiting = &w.CreateGameObject("WingWaiting", root);
    waiting->SetActive(false);
    pile = &w.CreateGameObject("WingPile", root).AddComponent<CollectibleBulkBehaviour>();
    pile->_id = "wing.tickets";
    // Lets the second gate and the pile start before a wing takes them over.
    level->sim().Step();
  }

  // The caller activates the object once its components are set. Needs `root`, which MakeWingLevel
  // fills.
  engine::GameObject& Inactive(const std::string& name) {
    engine::GameObject& go = level->world().CreateGameObject(name, root);
    go.SetActive(false);
    return go;
  }

  /// A right wing holding both gates and the waiting building, its gates hidden at start.
  RegionController& MakeWing() {
    engine::GameObject& go = Inactive("wing.r");
    go.AddComponent<BuildingContainer>();  // first, as in the content: its start initialises the building
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = "wing.r";
    info._buildingType = BuildingType::GateRegionRight;
    info._cost = 400;
    auto& wing = go.AddComponent<RegionController>();
    // The tag decides which bit of the traversable mask the wing opens; kWingBit is built from the
    // same tag, so the two must change together.
    wing._regionTag = RegionTag::Unlockable1;
    wing._gates = {gate, gate2};
    wing._gatesForTicketBulkReference = {gate, gate2};
    wing._gateTicketBulk = pile;
    wing._sharedWall = *wall;
    wing._disableGatesAtStart = true;
    auto& waitingBuilding = waiting->AddComponent<RegionController>();  // any building stands for it
    wing._waitingAreas = {&waitingBuilding};
    go.SetActive(true);
    // Gives the start time to finish, so that on return the gates are already hidden, or shown if
    // the wing opened by itself.
    level->sim().RunFor(0.2);
    return wing;
  }

  static constexpr std::int32_t kWingBit = 1 << static_cast<int>(RegionTag::Unlockable1);

  engine::Transform* root = nullptr;
  GateController* gate2 = nullptr;
  engine::GameObject* wall = nullptr;
  engine::GameObject* waiting = nullptr;
  CollectibleBulkBehaviour* pile = nullptr;
};

TEST_F(WingsTest, BuyingAWingOpensItsRegionShowsItsPartsAndRedrawsItsGatesQuotas) {
  PlayerData::Instance().SetFirstFlightComplete(true);
  RegionController& wing = MakeWing();
  EXPECT_FALSE(gate->GetGameObject().ActiveSelf()) << "hidden until the wing opens";
  EXPECT_EQ(PlayerData::Instance().TraversibleBitMask() & kWingBit, 0);
  // A gate half way through boarding, and one with a full plane.
  gate->SaveLandingGateDatum(2, 9);
  gate2->SaveLandingGateDatum(0, 6);

  AutoSaveManager::GainAndSave(1000);
  ASSERT_TRUE(test::LoopLevel::Buy(wing));

  EXPECT_NE(PlayerData::Instance().TraversibleBitMask() & kWingBit, 0);
  EXPECT_TRUE(gate->GetGameObject().ActiveSelf());
  EXPECT_TRUE(gate2->GetGameObject().ActiveSelf());
  EXPECT_TRUE(waiting->ActiveSelf());
  EXPECT_TRUE(wall->ActiveSelf());
  for (GateController* g : {gate, gate2}) {
    // The count runs down from the quota to 0, so equal numbers mean that nobody has boarded yet.
    EXPECT_EQ(g->CurrentNumberOfPassenger(), g->Quota()) << "boarding starts anew";
    // The new quota is drawn anew, so the test checks its range, 5 to 9 with both ends included,
    // and not a value.
    EXPECT_GE(g->Quota(), 5);
    EXPECT_LE(g->Quota(), 9);
  }
  const auto records = PlayerData::Instance().LandingGateData();
  // The wing lists gate before gate2, so gate2's record is the last one. The two saves above make
  // sure that the list is not empty.
  EXPECT_EQ((*records)[records->Count() - 1].ID, "gate-2") << "each restart saves its gate's record last";
}

TEST_F(WingsTest, TheWingsGatesPayIntoTheWingsPile) {
  // Read before the wing exists, to show that the wing replaces the gate's pile. The wing is not
  // bought here, so a closed wing already redirects its gates.
  const CollectibleBulkBehaviour* before = gate->collectibleBulkBehaviour.Get();
  MakeWing();
  EXPECT_NE(before, pile);
  EXPECT_EQ(gate->collectibleBulkBehaviour.Get(), pile);
  EXPECT_EQ(gate2->collectibleBulkBehaviour.Get(), pile);
}

// `anyBuildingOpen` is what the save holds when the level is made; `opens` is whether the wing
// should then be open without a purchase.
struct StartCase {
  const char* name;
  bool anyBuildingOpen;
  bool opens;
};

class WingStartTest : public WingsTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  // Empty because the test makes the level itself, after it has chosen what the save holds.
  void SetUp() override {}
};

TEST_P(WingStartTest, InTheFirstAirportAWingOpensAtStartOnceAnyBuildingIsOpen) {
  const bool anyOpen = GetParam().anyBuildingOpen;
  MakeWingLevel([anyOpen] {
    // An id other than the wing's own, so the wing cannot open merely by being restored from the
    // save.
    if (anyOpen) PlayerData::Instance().ActivatedBuildings()->Set("desk-9", true);
  });
  RegionController& wing = MakeWing();
  EXPECT_EQ(wing.IsActivated, GetParam().opens);
  EXPECT_EQ(gate->GetGameObject().ActiveSelf(), GetParam().opens);
  // The state, the gates and the region's bit must agree: an open wing whose region stayed closed
  // would fail here.
  EXPECT_EQ((PlayerData::Instance().TraversibleBitMask() & kWingBit) != 0, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Saves, WingStartTest,
                         ::testing::Values(StartCase{"WithAnOpenBuilding", true, true},
                                           StartCase{"NewGame", false, false}),
                         [](const ::testing::TestParamInfo<StartCase>& param) {
                           return std::string(param.param.name);
                         });

// The two ways a building can come to be open: restored from the save, or bought during play.
struct VipCase {
  const char* name;
  bool savedOpen;
  bool buy;
};

class VipBuildingTest : public WingsTest, public ::testing::WithParamInterface<VipCase> {};

TEST_P(VipBuildingTest, OpeningTheVipBuildingSwapsItsObjectsRestoredOrBought) {
  // Written before the building is activated further down, since it takes its saved state when it
  // starts.
  if (GetParam().savedOpen) PlayerData::Instance().ActivatedBuildings()->Set("vip.lot", true);
  engine::GameObject& fence = level->world().CreateGameObject("Fence", root);
  // Opening the building destroys the fence, after which the plain reference may no longer be
  // used; the handle gives null instead.
  const engine::Handle<engine::GameObject> fenceHandle(fence);
  engine::GameObject& deco = Inactive("LotDeco");
  engine::GameObject& go = Inactive("vip.lot");
  go.AddComponent<BuildingContainer>();
  auto& info = go.AddComponent<BuildingInformation>();
  info._id = "vip.lot";
  info._buildingType = BuildingType::VipParkingLot;
  info._cost = 300;
  auto& vip = go.AddComponent<VIPController>();
  vip._destroyOnActivation = {&fence};
  vip._enableOnActivation = {&deco};
  go.SetActive(true);
  level->sim().Step();
  // Read after a restore has taken effect and before the purchase, so the difference is what the
  // purchase adds: 1 level when bought, 0 otherwise.
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  if (GetParam().buy) {
    AutoSaveManager::GainAndSave(1000);
    ASSERT_TRUE(test::LoopLevel::Buy(vip));
  }
  // Another step lets the swap take effect, the fence's destruction included, before the handle is
  // read.
  level->sim().Step();
  const bool open = GetParam().savedOpen || GetParam().buy;
  EXPECT_EQ(fenceHandle.Get() == nullptr, open);
  EXPECT_EQ(deco.ActiveSelf(), open);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + (GetParam().buy ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(States, VipBuildingTest,
                         ::testing::Values(VipCase{"Closed", false, false}, VipCase{"RestoredFromTheSave", true, false},
                                           VipCase{"Bought", false, true}),
                         [](const ::testing::TestParamInfo<VipCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace airport
