// Walkable regions: the saved region list and mask, their change event, and grid updates from obstacle zones.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "airport/game/InGameController.h"
#include "airport/regions/AstarGridManager.h"
#include "airport/regions/AstarTriggerBehaviour.h"
#include "engine/core/StaticReset.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TempFolder.h"

namespace airport {
namespace {

// Checks how walkable regions are saved and announced, and how obstacle zones change the
// navigation grid. RegionsTest gives each test a fresh preference store, world and player data,
// and records the masks sent by the region event. GridUpdates adds a small grid and follows a zone
// through its delayed registration, the start of the game and its removal. The static controllers
// and the store binding are shared by the whole process, so they are reset before and after each
// test. This layer is used both for the obstacle and in the grid's obstacle mask; the two must
// agree or the box would block nothing.
constexpr int kObstacleLayer = 11;

struct RegionsTest : ::testing::Test {
  engine::test::TempFolder folder;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::test::SimWorld> sim;
  std::vector<std::int32_t> events;
  // Declared after `events`, so it is destroyed before the list its callback writes to.
  engine::ScopedConnection listening;

  // Old static state is cleared first. The listener is added last because making the world resets
  // the statics, and a listener added earlier could be lost with them.
  RegionsTest() {
    CoroutineController::Reset();
    engine::ResetAllStatics();
    PlayerStats::Reset();
    PlayerData::Reset();
    engine::PreferenceStoreDef def;
    def.path = folder.File("preferences.db");
    store = engine::PreferenceStore::Open(def, nullptr);
    // The test world resets every static when made: the store is bound after it.
    sim = std::make_unique<engine::test::SimWorld>();
    PlayerStats::UseStore(store.get());
    PlayerStats::Initialize(PlayerData::Stats());
    listening = AstarGridManager::RegionUnlocked.Add([this](std::int32_t mask) { events.push_back(mask); });
  }
  // The world goes first, while the store is still bound, so components being torn down can still
  // reach it. The binding is cleared before the `store` member is destroyed, leaving no pointer to
  // a dead store.
  ~RegionsTest() override {
    sim.reset();
    engine::ResetAllStatics();
    CoroutineController::Reset();
    PlayerStats::Reset();
    PlayerStats::UseStore(nullptr);
  }
  AstarGridManager& MakeManager() { return sim->world().CreateGameObject("Grid").AddComponent<AstarGridManager>(); }
  // Copies the entries out, so a test can compare them after the live list has changed.
  static std::vector<UnlockableRegion> Saved() {
    std::vector<UnlockableRegion> out;
    for (const UnlockableRegion& r : *PlayerData::Instance().UnlockableRegionData()) out.push_back(r);
    return out;
  }
};

// A saved list and what a start must make of it; an empty list stands for a new game.
struct GridStartCase {
  const char* name;
  std::vector<UnlockableRegion> saved;
  std::int32_t mask;
  std::vector<std::int32_t> events;
};

// BaseGround and ManagerUnwalkable together give 17, Unlockable1 adds 4 and Unlockable2 adds 8. A
// new game thus gets 17, and the saved list with Unlockable1 open gets 17 + 4 = 21.
TEST_F(RegionsTest, TheFirstStartWritesTheDefaultsAndALaterOneTakesTheSavedList) {
  using T = RegionTag;
  const std::vector<UnlockableRegion> withVip = {{T::BaseGround, true},
                                                 {T::UpgradeZone, false},
                                                 {T::Unlockable1, true},
                                                 {T::Unlockable2, false},
                                                 {T::ManagerUnwalkable, true}};
  for (const GridStartCase& c :
       {GridStartCase{"new game", {}, 17, {17, 17}}, GridStartCase{"VIP area open", withVip, 21, {}}}) {
    SCOPED_TRACE(c.name);
    PlayerData::Instance().UnlockableRegionData()->Clear();
    for (const UnlockableRegion& r : c.saved) PlayerData::Instance().UnlockableRegionData()->Add(r);
    // The stored mask is wiped, so the value checked below must have been rebuilt from the region
    // list.
    PlayerData::Instance().SetTraversibleBitMask(0);
    events.clear();
    AstarGridManager& grid = MakeManager();
    EXPECT_EQ(grid.Mask(), c.mask);
    EXPECT_EQ(PlayerData::Instance().TraversibleBitMask(), c.mask);
    // Writing the defaults raises the event twice, both times with the finished mask; taking over
    // a saved list raises none.
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Saved().size(), 5u) << "one saved entry per tag";
    EXPECT_EQ(grid.UnlockableRegions().size(), 5u);
    sim->world().Destroy(grid.GetGameObject());
    sim->Step();
  }
}

TEST_F(RegionsTest, ToggleRegionReplacesTheEntrySavesTheMaskAndRaisesTheEventEveryTime) {
  AstarGridManager& grid = MakeManager();
  struct Toggle {
    RegionTag tag;
    bool status;
    std::int32_t mask;
  };
  // The manager is kept between rows, so the masks build on each other: 17 + 8 = 25, back to 17,
  // unchanged at 17 because BaseGround was already on, then 17 + 4 = 21.
  for (const Toggle& t : {Toggle{RegionTag::Unlockable2, true, 25}, Toggle{RegionTag::Unlockable2, false, 17},
                          Toggle{RegionTag::BaseGround, true, 17}, Toggle{RegionTag::Unlockable1, true, 21}}) {
    events.clear();
    grid.ToggleRegion(t.tag, t.status);
    EXPECT_EQ(events, std::vector<std::int32_t>{t.mask}) << "also when the flag does not change";
    EXPECT_EQ(PlayerData::Instance().TraversibleBitMask(), t.mask);
    const std::vector<UnlockableRegion> saved = Saved();
    ASSERT_EQ(saved.size(), 5u);
    // The old entry is removed and the new one goes to the end, so the size stays at 5 but the
    // order does not follow the tags.
    EXPECT_EQ(saved.back(), (UnlockableRegion{t.tag, t.status})) << "the new entry is appended";
  }
}

// A grid of 20 x 20 one-metre nodes around the origin; an obstacle box on the obstacle layer over node (13, 13).
struct GridUpdates : RegionsTest {
  // Borrowed from the NavGrid component, so it is valid only while the world lives.
  engine::GridGraph* graph = nullptr;
  int node = -1;
  std::size_t queued = 0;

  void SetUp() override {
    engine::GameObject& level = sim->world().CreateGameObject("Graph");
    auto& nav = level.AddComponent<engine::NavGrid>();
    engine::GridGraphDef def;
    def.width = def.depth = 20;
    def.obstacleMask = 1 << kObstacleLayer;
    nav.Build(def);
    graph = &nav.Graph();
    // The grid begins at -10, so 3.5 lies 13.5 nodes in and falls in index 13 on both axes.
    node = graph->NodeContaining({3.5f, 0, 3.5f});
    MakeManager();
  }
  AstarTriggerBehaviour& MakeZone() {
    engine::GameObject& go = sim->world().CreateGameObject("Obstacle");
    go.SetLayer(kObstacleLayer);
    go.GetTransform().SetPosition({3.5f, 0.5f, 3.5f});
    go.AddComponent<engine::BoxCollider>();
    return go.AddComponent<AstarTriggerBehaviour>();
  }
  // Frames, counting the grid updates queued in each (each is applied at the next frame's start).
  void Run(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing one extra frame.
    const double end = sim->world().Time().unscaledTime + seconds - 1e-9;
    while (sim->world().Time().unscaledTime < end) {
      const std::size_t before = engine::NavSystem::Of(sim->world()).PendingUpdates();
      sim->Step();
      const std::size_t after = engine::NavSystem::Of(sim->world()).PendingUpdates();
      if (after > before) queued += after - before;
    }
  }
};

TEST_F(GridUpdates, AZoneRegisteredBeforeTheGameStartsIsUpdatedOnceByTheStartPass) {
  AstarTriggerBehaviour& zone = MakeZone();
  // One second is past the registration delay, so the zone is known to the manager but has not yet
  // touched the grid.
  Run(1.0);
  ASSERT_EQ(AstarGridManager::Instance()->AstarTriggerBehaviours().size(), 1u) << "registered 0.5 s after its enable";
  EXPECT_EQ(queued, 0u) << "no update before the game starts";
  EXPECT_TRUE(graph->IsWalkable(node));

  InGameController::GameStarted.Raise();
  EXPECT_TRUE(AstarGridManager::Instance()->ReadyToUpdate());
  Run(0.5);
  EXPECT_EQ(queued, 1u);
  EXPECT_FALSE(graph->IsWalkable(node)) << "the obstacle now blocks its node";

  // Switching the zone off queues its update at once, before a frame runs; the run below then
  // applies it.
  zone.GetGameObject().SetActive(false);
  EXPECT_EQ(engine::NavSystem::Of(sim->world()).PendingUpdates(), 1u) << "a removal updates the grid too";
  Run(0.1);
  EXPECT_TRUE(AstarGridManager::Instance()->AstarTriggerBehaviours().empty());
  EXPECT_TRUE(graph->IsWalkable(node));
}

TEST_F(GridUpdates, AZoneDisabledWithinHalfASecondIsNotAddedAndAReEnableRegistersItOnce) {
  InGameController::GameStarted.Raise();
  AstarTriggerBehaviour& zone = MakeZone();
  // The zone is hidden 0.2 s after its enable, inside the delay. The next run passes the moment at
  // which it would have registered.
  Run(0.2);
  zone.GetGameObject().SetActive(false);
  Run(0.5);
  EXPECT_TRUE(AstarGridManager::Instance()->AstarTriggerBehaviours().empty());
  EXPECT_TRUE(graph->IsWalkable(node)) << "a hidden obstacle blocks nothing";

  zone.GetGameObject().SetActive(true);
  Run(0.2);
  zone.GetGameObject().SetActive(false);
  // Off and on again without a frame between them. The registration begun 0.2 s earlier must be
  // dropped, or the zone could be listed twice once both delays have passed.
  zone.GetGameObject().SetActive(true);
  Run(0.6);
  EXPECT_EQ(AstarGridManager::Instance()->AstarTriggerBehaviours().size(), 1u);
  EXPECT_FALSE(graph->IsWalkable(node));
}

}  // namespace
}  // namespace airport
