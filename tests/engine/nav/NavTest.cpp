// Grid path-finding: tagged A* with masks, unreachable targets, graph updates, agents, splines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Tests path-finding from the bare grid up to moving agents. The first part queries a small tagged
// grid directly for paths, connectivity, nearest nodes and random points. The second builds a
// world in which a grid component supplies the graph, queued updates change it, and a manager
// component drives agents and destination setters every frame. Grids also compete to be the active
// one, on which path requests depend. The last part covers splines measured by distance and
// followers that move along them in scaled time.
constexpr std::uint32_t kNewGame = 17;  // tags 0 and 4
constexpr int kObstacleLayer = 8;

/// A 10 x 10 grid of unit nodes from (0, 0) to (10, 10). A wall of tag 2 runs along x = 5 with a
/// door at z = 8; the column x = 7 is unwalkable except at z = 0.
///    z 9 . . . . . 2 . # . .
///    z 8 . . . . . 2 . # . .      2: tag 2 ("Unlockable1")
///    ...           2   #          #: unwalkable
///    z 0 . . . . . 2 . . . .
std::unique_ptr<GridGraph> TaggedGrid() {
  GridGraphDef def;
  def.width = def.depth = 10;
  // The center is the middle of the grid, so ten unit nodes around 5 put the lowest corner at 0
  // and node (x, z) covers x to x + 1.
  def.center = {5, 0, 5};
  auto g = std::make_unique<GridGraph>(def);
  for (int z = 0; z < 10; ++z) {
    g->SetTag(g->NodeAt(5, z), 2);
    if (z != 0) g->SetWalkable(g->NodeAt(7, z), false);
  }
  return g;
}

// Gives the middle of a node rather than its corner: At(4, 0) is (4.5, 0, 0.5). Corners would lie
// on the border between nodes.
Vector3 At(int x, int z) { return {static_cast<float>(x) + 0.5f, 0, static_cast<float>(z) + 0.5f}; }

// In the mask, bit t allows tag t, so tag 2 needs the value 4. The end node and the length are
// ignored when the expected status is Failed.
struct PathCase {
  const char* name;
  Vector3 from, to;
  std::uint32_t mask;
  PathStatus status;
  int endX, endZ;  // node the path ends on
  int length;      // nodes in the path
};

class GridPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(GridPaths, StatusEndAndLength) {
  const PathCase& c = GetParam();
  auto g = TaggedGrid();
  const PathResult r = g->FindPath(c.from, c.to, c.mask);
  ASSERT_EQ(r.status, c.status);
  // A failed path has no end or steps to check, and reading its last node would be invalid.
  if (c.status == PathStatus::Failed) return;
  ASSERT_FALSE(r.nodes.empty());
  EXPECT_EQ(r.nodes.back(), g->NodeAt(c.endX, c.endZ));
  EXPECT_EQ(static_cast<int>(r.nodes.size()), c.length);
  for (std::size_t k = 0; k < r.nodes.size(); ++k) {
    EXPECT_TRUE(g->Passable(r.nodes[k], c.mask)) << "node " << r.nodes[k];
    if (k == 0) continue;
    const int dx = g->NodeX(r.nodes[k]) - g->NodeX(r.nodes[k - 1]);
    const int dz = g->NodeZ(r.nodes[k]) - g->NodeZ(r.nodes[k - 1]);
    // Consecutive nodes must be neighbours. This is asserted because the corner check below makes
    // sense for single steps alone.
    ASSERT_LE(std::abs(dx), 1);
    ASSERT_LE(std::abs(dz), 1);
    if (dx != 0 && dz != 0) {  // no corner cutting
      // For a diagonal step, both nodes that share a side with the two ends must be passable under
      // the same mask.
      EXPECT_TRUE(g->Passable(g->NodeAt(g->NodeX(r.nodes[k - 1]) + dx, g->NodeZ(r.nodes[k - 1])), c.mask));
      EXPECT_TRUE(g->Passable(g->NodeAt(g->NodeX(r.nodes[k - 1]), g->NodeZ(r.nodes[k - 1]) + dz), c.mask));
    }
  }
}

// The lengths count nodes, both ends included. Around the blocked column the way goes down x = 6
// from z = 9 to 0 (10 nodes), through (7, 0) and up x = 8 (10 nodes), which makes 21. Without bit
// 4 the tagged column stops the walk at (4, 0) after 5 nodes. Mask 2 allows tag 1 alone, which no
// node has.
INSTANTIATE_TEST_SUITE_P(
    Masks, GridPaths,
    ::testing::Values(
        PathCase{"SameSideStraight", At(0, 0), At(4, 0), kNewGame, PathStatus::Complete, 4, 0, 5},
        PathCase{"DiagonalOnOpenGround", At(0, 0), At(4, 4), kNewGame, PathStatus::Complete, 4, 4, 5},
        PathCase{"ClosedRegionGivesPartialPath", At(0, 0), At(9, 0), kNewGame, PathStatus::Partial, 4, 0, 5},
        PathCase{"OpenedRegionLetsThrough", At(0, 0), At(9, 0), kNewGame | 4u, PathStatus::Complete, 9, 0, 10},
        PathCase{"AroundTheUnwalkableColumn", At(6, 9), At(8, 9), kNewGame | 4u, PathStatus::Complete, 8, 9, 21},
        PathCase{"TargetOnABlockedNodeSnaps", At(6, 5), At(7, 5), kNewGame | 4u, PathStatus::Complete, 6, 5, 1},
        PathCase{"NothingAllowedFails", At(0, 0), At(4, 4), 2u, PathStatus::Failed, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GridGraph, UnreachableIsAnsweredWithoutSearching) {
  auto g = TaggedGrid();
  EXPECT_FALSE(g->Connected(g->NodeAt(0, 0), g->NodeAt(9, 9), kNewGame));
  EXPECT_TRUE(g->Connected(g->NodeAt(0, 0), g->NodeAt(9, 9), kNewGame | 4u));
  // With the last argument false, an unreachable target gives Failed; the cases above, which leave
  // it out, get a partial path.
  EXPECT_EQ(g->FindPath(At(0, 0), At(9, 9), kNewGame, false).status, PathStatus::Failed);
  // The labels follow graph changes: closing the only passage at z = 0 splits the right side.
  g->SetWalkable(g->NodeAt(7, 0), false);
  // Asked with every tag allowed, so the split can come only from walkability and not from the
  // mask.
  EXPECT_FALSE(g->Connected(g->NodeAt(6, 0), g->NodeAt(8, 0), GridGraph::kAllTags));
}

TEST(GridGraph, ConnectivityOfManyComponentsMasksAndVersions) {
  // A checkerboard leaves every walkable node a component of its own (no corner cutting), 80,000
  // of them, numbered in scan order: those past 16 bits stay apart from the first ones.
  GridGraphDef def;
  // 400 x 400 is 160,000 nodes, and half of them stay walkable.
  def.width = def.depth = 400;
  def.center = {200, 0, 200};
  GridGraph board(def);
  for (int z = 0; z < 400; ++z)
    for (int x = 0; x < 400; ++x)
      if ((x + z) % 2 != 0) board.SetWalkable(board.NodeAt(x, z), false);
  // Finds the i-th walkable node in scan order. Each row has 200 of them, shifted by one in odd
  // rows: i = 200 gives x = 1, z = 1, and i = 65536 gives x = 273, z = 327.
  const auto nth = [&](int i) { return board.NodeAt(2 * (i % 200) + (i / 200) % 2, i / 200); };
  for (const int i : {0, 65534, 65535, 65536, 79999}) EXPECT_TRUE(board.Connected(nth(i), nth(i), 1u)) << i;
  // These two numbers are 65,536 apart, so labels cut to 16 bits would be equal and wrongly join
  // the nodes.
  EXPECT_FALSE(board.Connected(nth(0), nth(65536), 1u));
  EXPECT_EQ(board.FindPath(nth(1), nth(65537), 1u, false).status, PathStatus::Failed);

  // More masks than the graph keeps labels for, asked again after changes: the answers of a graph
  // built fresh in the same state.
  const std::uint32_t masks[] = {kNewGame, kNewGame | 4u, GridGraph::kAllTags, 1u, 16u, 4u, 5u, 20u, 0x1fu, 0x0fu};
  // Pairs are node indices, z * 10 + x: 0 to 99 runs from corner to corner, and 6 to 86 stays in
  // the column x = 6.
  const std::pair<int, int> pairs[] = {{0, 99}, {6, 86}, {60, 80}, {0, 9}, {40, 9}};
  // The first entry changes nothing, so the untouched grid is compared too. The others open (7,
  // 7), close (7, 0), close (5, 3) and open (7, 0) again, so that regions both merge and split.
  const std::vector<std::pair<int, bool>> changes = {
      {-1, true}, {7 * 10 + 7, true}, {0 * 10 + 7, false}, {3 * 10 + 5, false}, {0 * 10 + 7, true}};
  auto g = TaggedGrid();
  std::vector<std::pair<int, bool>> applied;
  for (const auto& change : changes) {
    if (change.first >= 0) {
      g->SetWalkable(change.first, change.second);
      applied.push_back(change);
    }
    // The fresh graph replays the changes before it is first asked, so it cannot hold answers from
    // an earlier state. A difference means that the long-lived graph kept a stale label.
    auto fresh = TaggedGrid();
    for (const auto& [node, walkable] : applied) fresh->SetWalkable(node, walkable);
    for (const std::uint32_t mask : masks)
      for (const auto& [from, to] : pairs)
        EXPECT_EQ(g->Connected(from, to, mask), fresh->Connected(from, to, mask))
            << "mask " << mask << ", " << from << " to " << to << " after " << applied.size() << " changes";
  }
}

TEST(GridGraph, NearestNodeBreadthFirstAndRandomPoints) {
  auto g = TaggedGrid();
  // The point lies in the blocked node (7, 5). The middle of (6, 5) is 0.9 away and that of (8, 5)
  // is 1.1, so the left side wins.
  EXPECT_EQ(g->NearestNode({7.4f, 0, 5.5f}), g->NodeAt(6, 5));            // beside the blocked column
  EXPECT_EQ(g->NearestNode({-3, 0, 2.5f}), g->NodeAt(0, 2));              // off the grid
  EXPECT_EQ(g->NearestNode({5.5f, 0, 5.5f}, kNewGame), g->NodeAt(4, 5));  // tag 2 not allowed: ties to the lower node

  const std::vector<int> ring = g->BreadthFirst(g->NodeAt(2, 2), 1);
  // One step from (2, 2) reaches all eight neighbours, diagonals included, and the start itself is
  // part of the result, in first place.
  EXPECT_EQ(ring.size(), 9u);
  EXPECT_EQ(ring.front(), g->NodeAt(2, 2));
  const std::vector<int> wide = g->BreadthFirst(g->NodeAt(6, 5), 1);  // the column blocks the east side
  // Columns 5 and 6 in rows 4 to 6 make six nodes. The tagged column is counted because no mask
  // was given.
  EXPECT_EQ(wide.size(), 6u);
  // A search that starts on an unwalkable node returns nothing, not even the start.
  EXPECT_EQ(g->BreadthFirst(g->NodeAt(7, 5), 3).size(), 0u);

  Random a(42), b(42);
  const std::vector<Vector3> pa = g->RandomPoints(ring, 50, a);
  const std::vector<Vector3> pb = g->RandomPoints(ring, 50, b);
  ASSERT_EQ(pa.size(), 50u);
  // Two generators with the same seed must give the same points in the same order.
  EXPECT_EQ(pa, pb);
  for (const Vector3& p : pa) {
    // The ring covers nodes 1 to 3 on both axes, which is the area from 1 to 4.
    EXPECT_GE(p.x, 1.0f);
    EXPECT_LE(p.x, 4.0f);
    EXPECT_GE(p.z, 1.0f);
    EXPECT_LE(p.z, 4.0f);
  }
}

// ---- in a world: graph updates and agents ----------------------------------------------------

/// The game's manager, in small: agents first, then destination setters, once per frame.
class Manager final : public Component {
  ENGINE_COMPONENT(Manager, "Test.Manager")
  std::vector<PathAgent*> agents;
  std::vector<DestinationSetter*> setters;
  // Agents and setters do not run by themselves in these tests; they advance through this call.
  // Swapping the loops would let an agent act on a setter's target in the same frame, which the
  // test of the one-frame delay rules out.
  void Update() override {
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->UpdateAI();
    for (std::size_t i = 0; i < setters.size(); ++i) setters[i]->UpdateAI();
  }
};

class NavWorld : public ::testing::Test {
 protected:
  // Declared first because the initialisers below use it, and members are built in the order of
  // declaration. For the same reason it is destroyed last.
  SimWorld sim;
  PhysicsSystem& physics = sim->AddSystem<PhysicsSystem>(sim.world());
  NavSystem& nav = sim->AddSystem<NavSystem>(sim.world());
  NavGrid* grid = nullptr;
  Manager* manager = nullptr;

  // The grid spans 0 to 20 on both axes with unit nodes, so At works here as it does for the small
  // grid. The obstacle mask names the layer that Wall puts its boxes on.
  void SetUp() override {
    GameObject& level = sim->CreateGameObject("level");
    grid = &level.AddComponent<NavGrid>();
    GridGraphDef def;
    def.width = 20;
    def.depth = 20;
    def.center = {10, 0, 10};
    def.obstacleMask = Layers::Mask(kObstacleLayer);
    grid->Build(def);
    manager = &sim->CreateGameObject("manager").AddComponent<Manager>();
  }

  // An agent has to be listed in the manager to be updated, and its path requester is on the
  // object before the agent is added.
  PathAgent& Character(const std::string& name, Vector3 at, float speed = 4) {
    GameObject& go = sim->CreateGameObject(name);
    go.GetTransform().SetPosition(at);
    go.AddComponent<PathRequester>();
    auto& agent = go.AddComponent<PathAgent>();
    agent.SetSpeed(speed);
    manager->agents.push_back(&agent);
    return agent;
  }

  // Adding a wall does not change the graph by itself; the tests queue an update over its box to
  // make it count.
  GameObject& Wall(Vector3 at, Vector3 size) {
    GameObject& w = sim->CreateGameObject("wall");
    w.SetLayer(kObstacleLayer);
    w.GetTransform().SetPosition(at);
    w.AddComponent<BoxCollider>().SetSize(size);
    return w;
  }

  // Leaves the tag settings of the update at their defaults, so existing tags in the box are kept.
  GraphUpdate Over(const Bounds& b) {
    GraphUpdate u;
    u.bounds = b;
    return u;
  }
};

TEST_F(NavWorld, GraphUpdatesApplyAtTheNextUpdatePhaseAndKeepTags) {
  GridGraph& g = grid->Graph();
  g.SetTag(g.NodeAt(10, 3), 3);
  GameObject& wall = Wall({10.5f, 1, 10}, {1, 2, 20});  // covers the whole column x = 10
  nav.QueueUpdate(Over(wall.GetComponent<BoxCollider>()->GetBounds()));
  EXPECT_TRUE(g.IsWalkable(g.NodeAt(10, 5)));  // queued only
  sim.Step();
  EXPECT_FALSE(g.IsWalkable(g.NodeAt(10, 5)));
  // The box spans x from 10 to 11 and so touches the edges of the columns on both sides; mere
  // contact must not block them.
  EXPECT_TRUE(g.IsWalkable(g.NodeAt(9, 5)));
  EXPECT_TRUE(g.IsWalkable(g.NodeAt(11, 5)));
  // The update made this node unwalkable but did not ask for a tag, so the tag set before it is
  // still there.
  EXPECT_EQ(g.Tag(g.NodeAt(10, 3)), 3);
  EXPECT_EQ(g.FindPath(At(5, 5), At(15, 5), GridGraph::kAllTags).status, PathStatus::Partial);

  // The wall goes; a new update over the same box opens the column again.
  const Bounds box = wall.GetComponent<BoxCollider>()->GetBounds();
  // The bounds were copied first, since the update has to cover the area of a wall that is no
  // longer active.
  wall.SetActive(false);
  GraphUpdate reopen = Over(box);
  // This time the update sets a tag, so the 3 from the start is replaced by 1 along with the rest
  // of the box.
  reopen.setTag = true;
  reopen.tag = 1;
  nav.QueueUpdate(reopen);
  sim.Step();
  EXPECT_TRUE(g.IsWalkable(g.NodeAt(10, 5)));
  EXPECT_EQ(g.Tag(g.NodeAt(10, 3)), 1);
  EXPECT_EQ(g.FindPath(At(5, 5), At(15, 5), GridGraph::kAllTags).status, PathStatus::Complete);
}

TEST_F(NavWorld, AgentWalksToAPointAndRaisesTargetReachedOnce) {
  PathAgent& agent = Character("walker", {2.5f, 0, 2.5f});
  int reached = 0;
  agent.TargetReachedPropagation.Add([&] { ++reached; });
  EXPECT_EQ(agent.GetComponent<PathRequester>()->CurrentPath(), nullptr);
  agent.SetDestination({12.5f, 0, 2.5f});
  // Setting a destination only marks a path as pending; the path is found when the manager next
  // updates the agent.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.ReachedDestination());
  sim.Step();
  EXPECT_FALSE(agent.PathPending());
  ASSERT_NE(agent.GetComponent<PathRequester>()->CurrentPath(), nullptr);
  EXPECT_TRUE(sim.RunUntil([&] { return agent.ReachedEndOfPath(); }, 5.0));
  // 10 units at 4 u/s: about 2.5 s.
  EXPECT_NEAR(sim->Time().time, 2.5, 0.1);
  EXPECT_TRUE(agent.ReachedDestination());
  // The agent may stop a little short of the point, hence the tolerance of 0.21.
  EXPECT_NEAR(agent.GetTransform().Position().x, 12.5f, 0.21f);
  sim.RunFrames(30);
  // Thirty more frames at the target must not raise the event again; a new destination arms it
  // once more, as the count of 2 at the end shows.
  EXPECT_EQ(reached, 1);

  // A new destination: pending, not reached, until the next update.
  agent.SetDestination({2.5f, 0, 2.5f});
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.ReachedDestination());
  EXPECT_TRUE(sim.RunUntil([&] { return agent.ReachedDestination(); }, 5.0));
  EXPECT_EQ(reached, 2);
}

TEST_F(NavWorld, StoppedAgentHoldsStillAndTeleportClearsThePath) {
  PathAgent& agent = Character("walker", {2.5f, 0, 2.5f});
  agent.SetDestination({12.5f, 0, 12.5f});
  sim.Step();
  agent.SetStopped(true);
  // Taken after one step with a destination set, so the agent has a path to follow and holds still
  // only because it is stopped.
  const Vector3 held = agent.GetTransform().Position();
  sim.RunFrames(30);
  EXPECT_EQ(agent.GetTransform().Position(), held);
  // Kept to show that the teleport clears the agent's own progress while the requester still holds
  // the same path object.
  auto path = agent.GetComponent<PathRequester>()->CurrentPath();
  agent.Teleport({15.5f, 0, 2.5f});
  EXPECT_FALSE(agent.ReachedEndOfPath());
  EXPECT_EQ(agent.RemainingPoints(), 0u);
  EXPECT_EQ(agent.GetComponent<PathRequester>()->CurrentPath(), path);  // kept
  agent.SetStopped(false);
  // No destination is set after the teleport, so the agent must have kept the old one and found a
  // way to it from its new place.
  EXPECT_TRUE(sim.RunUntil([&] { return agent.ReachedDestination(); }, 10.0));
}

TEST_F(NavWorld, FirstUpdateGivesEveryAgentAPathEvenWithoutDestination) {
  PathAgent& idle = Character("idle", {4.5f, 0, 4.5f});
  sim.Step();
  ASSERT_NE(idle.GetComponent<PathRequester>()->CurrentPath(), nullptr);
  EXPECT_FALSE(idle.GetComponent<PathRequester>()->CurrentPath()->Failed());
}

TEST_F(NavWorld, UnreachableDestinationEndsTheWalkAtTheNearestReachableNode) {
  Wall({10.5f, 1, 10}, {1, 2, 20});
  // The box is given as a center and half sizes: x from 10 to 11 and z from 0 to 20, the same
  // column that the wall covers.
  nav.QueueUpdate(Over(Bounds{{10.5f, 0, 10}, {0.5f, 2, 10}}));
  PathAgent& agent = Character("walker", {5.5f, 0, 5.5f}, 8);
  int reached = 0;
  agent.TargetReachedPropagation.Add([&] { ++reached; });
  agent.SetDestination({15.5f, 0, 5.5f});
  EXPECT_TRUE(sim.RunUntil([&] { return agent.ReachedEndOfPath(); }, 5.0));
  EXPECT_TRUE(agent.GetComponent<PathRequester>()->CurrentPath()->IsPartial());
  // The end of a partial path is not the destination, so the two questions have different answers
  // here, although the event is raised for it as well.
  EXPECT_FALSE(agent.ReachedDestination());
  EXPECT_NEAR(agent.GetTransform().Position().x, 9.5f, 0.21f);  // within the end-reached distance
  EXPECT_EQ(reached, 1);
}

TEST_F(NavWorld, MasksChooseTheWay) {
  GridGraph& g = grid->Graph();
  // The whole column is tagged, so there is no way round it within the grid.
  for (int z = 0; z < 20; ++z) g.SetTag(g.NodeAt(10, z), 2);
  PathAgent& passenger = Character("passenger", {5.5f, 0, 5.5f}, 8);
  passenger.GetComponent<PathRequester>()->SetTraversableTags(kNewGame);
  passenger.SetDestination({15.5f, 0, 5.5f});
  // At 8 units a second the passenger could cover 24 units in this time, more than twice the
  // distance, so only the mask can be what holds it back.
  sim.RunFor(3);
  EXPECT_LT(passenger.GetTransform().Position().x, 10.0f);
  passenger.GetComponent<PathRequester>()->SetTraversableTags(kNewGame | 4u);
  // Teleporting to its own position drops the points still to walk but keeps the destination, so
  // the next path is sought under the new mask.
  passenger.Teleport(passenger.GetTransform().Position());  // the game repaths on region unlock
  EXPECT_TRUE(sim.RunUntil([&] { return passenger.ReachedDestination(); }, 5.0));
}

TEST_F(NavWorld, DestinationSetterReachesTheAgentOneFrameLater) {
  PathAgent& agent = Character("follower", {2.5f, 0, 2.5f}, 8);
  auto& setter = agent.GetGameObject().AddComponent<DestinationSetter>();
  manager->setters.push_back(&setter);
  GameObject& leader = sim->CreateGameObject("leader");
  leader.GetTransform().SetPosition({12.5f, 0, 2.5f});
  setter.SetTarget(&leader);
  sim.Step();  // frame 1: agents first (no destination yet), then the setter stores it
  EXPECT_TRUE(agent.HasDestination());
  EXPECT_TRUE(agent.PathPending());
  const Vector3 before = agent.GetTransform().Position();
  sim.Step();  // frame 2: the agent acts on it
  EXPECT_FALSE(agent.PathPending());
  EXPECT_GT(agent.GetTransform().Position().x, before.x);
  // The target is moved without telling the setter, so arriving at z = 12.5 shows that the setter
  // keeps passing on the object's current position.
  leader.GetTransform().SetPosition({12.5f, 0, 12.5f});
  EXPECT_TRUE(sim.RunUntil([&] { return agent.ReachedDestination(); }, 5.0));
  EXPECT_NEAR(agent.GetTransform().Position().z, 12.5f, 0.21f);
}

TEST_F(NavWorld, TheLatestStillEnabledGridIsActive) {
  GameObject& other = sim->CreateGameObject("level2");
  auto& second = other.AddComponent<NavGrid>();
  // A newly added grid becomes the active one at once, even though it has not been built here.
  EXPECT_EQ(nav.ActiveGrid(), &second);
  grid->SetEnabled(false);
  grid->SetEnabled(true);
  EXPECT_EQ(nav.ActiveGrid(), grid) << "enabled again: the latest";
  grid->SetEnabled(false);
  EXPECT_EQ(nav.ActiveGrid(), &second) << "back to the one enabled before";
  sim->Destroy(other);
  sim.Step();
  // The first grid is disabled and the second destroyed, so none is left to fall back on.
  EXPECT_EQ(nav.ActiveGraph(), nullptr);
  grid->SetEnabled(true);
  EXPECT_EQ(nav.ActiveGrid(), grid);
}

TEST_F(NavWorld, DisablingTheLaterOfTwoGridsKeepsPathsOnTheEarlier) {
  // The later grid lies far away: a path on it between these points cannot exist.
  GameObject& far = sim->CreateGameObject("level2");
  far.GetTransform().SetPosition({500, 0, 500});
  GridGraphDef def;
  def.width = 4;
  def.depth = 4;
  far.AddComponent<NavGrid>().Build(def);
  GameObject& walker = sim->CreateGameObject("walker");
  auto& requester = walker.AddComponent<PathRequester>();
  // Confirms that the far grid was in use; otherwise switching it off would prove nothing.
  ASSERT_EQ(nav.ActiveGrid(), far.GetComponent<NavGrid>());
  // Switches off the whole object instead of the component, and the grid has to give up its active
  // place in that case too.
  far.SetActive(false);
  const auto path = requester.StartPath({1, 0, 1}, {18, 0, 18});
  EXPECT_EQ(path->Status(), PathStatus::Complete);
  EXPECT_FALSE(path->Points().empty());
  EXPECT_TRUE(sim.Logs(LogType::Warning).empty());
}

TEST_F(NavWorld, APathRequestWithoutAGraphFailsWithOneWarning) {
  grid->SetEnabled(false);
  auto& requester = sim->CreateGameObject("walker").AddComponent<PathRequester>();
  // Every request fails on its own, but the three together log one warning, so a request repeated
  // each frame does not flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(requester.StartPath({1, 0, 1}, {5, 0, 5})->Status(), PathStatus::Failed);
  EXPECT_EQ(sim.Logs(LogType::Warning),
            std::vector<std::string>{"Path request from 'walker' found no active grid graph; its path failed"});
  grid->SetEnabled(true);
  // A graph was active for a moment, which arms the warning again even though no path was asked
  // for meanwhile.
  grid->SetEnabled(false);
  EXPECT_EQ(requester.StartPath({1, 0, 1}, {5, 0, 5})->Status(), PathStatus::Failed);
  EXPECT_EQ(sim.Logs(LogType::Warning).size(), 2u) << "again after a graph was active meanwhile";
}

TEST_F(NavWorld, BadGridContentIsLoggedAndDefaultedAndFailsTheContentCheck) {
  // The sizes probe overflow and the limit. 65536 x 65536 wraps to 0 in 32 bits, and 46341 x 46341
  // is 2,147,488,281, just above the signed maximum. 1024 x 1024 is 1,048,576 and refused, while
  // 1023 x 1025 is one node fewer and accepted.
  const struct {
    int width, depth;
    bool usable;
  } cases[] = {{0, 10, false},      {10, -3, false},    {65536, 65536, false}, {46341, 46341, false},
               {1024, 1024, false}, {1023, 1025, true}, {220, 200, true}};
  for (const auto& c : cases) {
    const std::string name = "grid " + std::to_string(c.width) + " x " + std::to_string(c.depth);
    SCOPED_TRACE(name);
    GameObject& go = sim->CreateGameObject(name);
    // Done before the grid is added, so that these grids do not take over as the active one.
    go.SetActive(false);
    auto& sized = go.AddComponent<NavGrid>();
    GridGraphDef def;
    def.width = c.width;
    def.depth = c.depth;
    def.nodeSize = c.usable ? 0.5f : -2;
    sized.Build(def);
    // An unusable size is replaced as a whole by 10 x 10, even if one of the two numbers was fine.
    EXPECT_EQ(sized.Graph().Width(), c.usable ? c.width : 10);
    EXPECT_EQ(sized.Graph().Depth(), c.usable ? c.depth : 10);
    EXPECT_EQ(sim.Logged(LogType::Error, name), !c.usable);
    std::vector<ContentProblem> problems;
    GameObject* roots[] = {&go};
    ContentCheck check("Levels/Level.json", roots, [&](ContentProblem p) { problems.push_back(std::move(p)); });
    sized.CheckContent(check);
    // Unusable rows also have a negative node size, yet a single problem is expected, and it is
    // about the node count.
    ASSERT_EQ(problems.size(), c.usable ? 0u : 1u);
    if (!c.usable) {
      // Dropping the first five characters, the word grid and its space, leaves the size as the
      // message shows it, such as 0 x 10.
      EXPECT_EQ(problems[0].detail, "'_width' x '_depth' is " + name.substr(5) + " nodes");
    }
  }
}

// ---- spline follower -------------------------------------------------------------------------

TEST_F(NavWorld, SplineFollowerReachesTheEndOnce) {
  GameObject& road = sim->CreateGameObject("road");
  auto& spline = road.AddComponent<Spline>();
  spline.SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
  EXPECT_NEAR(spline.Length(), 30.0f, 1e-3f);
  GameObject& bus = sim->CreateGameObject("bus");
  auto& follower = bus.AddComponent<SplineFollower>();
  int ends = 0;
  follower.EndReached.Add([&](SplineFollower& f) {
    ++ends;
    EXPECT_EQ(&f, &follower);
  });
  follower.SetSpline(&spline);
  follower.SetSpeed(10);
  follower.Play();
  sim.RunFor(1.5);
  EXPECT_NEAR(follower.Position(), 15.0f, 0.2f);
  // 1.5 s at 10 units a second is 15 units, half of the length of 30.
  EXPECT_NEAR(follower.RelativePosition(), 0.5f, 0.01f);
  EXPECT_NEAR(bus.GetTransform().Position().z, follower.Position(), 1e-3f);
  EXPECT_NEAR(bus.GetTransform().Forward().z, 1.0f, 1e-3f);
  sim.SetTimeScale(0);
  sim.RunFor(1);
  EXPECT_NEAR(follower.Position(), 15.0f, 0.2f);  // scaled time
  sim.SetTimeScale(1);
  EXPECT_TRUE(sim.RunUntil([&] { return ends > 0; }, 3.0));
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 1.0f);
  sim.RunFor(1);
  // The follower rests at the end for another second without raising the event again.
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(bus.GetTransform().Position().z, 30.0f, 1e-3f);

  // An ahead follower put at 10 units; back below the end, it may end again.
  auto& ahead = sim->CreateGameObject("aim").AddComponent<SplineFollower>();
  ahead.SetSpline(&spline);
  ahead.SetPosition(10);
  EXPECT_NEAR(ahead.GetTransform().Position().z, 10.0f, 1e-3f);
  // Moving back below the end arms the event again without another Play. The 5 units left are
  // passed well within half a second at speed 50.
  follower.SetPosition(25);
  follower.SetSpeed(50);
  sim.RunFor(0.5);
  EXPECT_EQ(ends, 2);
  // Without a spline the follower has no end to reach, so the count must stay as it is.
  follower.SetSpline(nullptr);
  follower.Stop();
  sim.RunFor(0.5);
  EXPECT_EQ(ends, 2);
}

TEST_F(NavWorld, CurvedSplineIsMeasuredAlongTheCurve) {
  GameObject& road = sim->CreateGameObject("road");
  // The points are relative to the object, so the last one, at x = 10, lies at x = 110 in the
  // world.
  road.GetTransform().SetPosition({100, 0, 0});
  auto& spline = road.AddComponent<Spline>();
  spline.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  const float length = spline.Length();
  // Straight lines through the points would measure 20, and the curve is allowed to differ from
  // that by a tenth.
  EXPECT_GT(length, 20.0f * 0.9f);
  EXPECT_LT(length, 20.0f * 1.1f);
  // Distances beyond either end are held at the end points, so 5 units too far gives the last
  // point and -1 gives the first.
  const Vector3 end = spline.PositionAtDistance(length + 5);
  EXPECT_NEAR(end.x, 110.0f, 1e-3f);
  EXPECT_NEAR(end.z, 10.0f, 1e-3f);
  const Vector3 start = spline.PositionAtDistance(-1);
  EXPECT_NEAR(start.x, 100.0f, 1e-3f);
}

TEST(NavContent, ComponentsAreRegisteredByTheirNames) {
  ComponentRegistry registry;
  RegisterNavComponents(registry);
  // Looks each component up by its plain name and requires a definite match.
  for (const char* name : {"NavGrid", "PathAgent", "PathRequester", "DestinationSetter", "Spline", "SplineFollower"})
    EXPECT_EQ(registry.Find(name).lookup, ComponentRegistry::Lookup::Found) << name;
}

}  // namespace
}  // namespace engine::test
