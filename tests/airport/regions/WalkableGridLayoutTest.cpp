// The floor plan painter: rectangles of walkable, tagged nodes, later ones winning; bad rectangles logged and skipped.
#include <gtest/gtest.h>

#include "airport/regions/WalkableGridLayout.h"
#include "engine/nav/NavGrid.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

using engine::LogType;

struct Probe {
  float x, z;
  bool walkable;
  int tag;
};

TEST(WalkableGridLayoutTest, PaintsRectanglesInOrderAndBlocksEverythingElse) {
  engine::test::SimWorld sim;
  engine::GameObject& go = sim->CreateTemplate("Graph");
  auto& nav = go.AddComponent<engine::NavGrid>();
  engine::GridGraphDef def;
  def.width = def.depth = 20;  // half-metre nodes over x, z in -5..5
  def.nodeSize = 0.5f;
  nav.Build(def);
  auto& layout = go.AddComponent<WalkableGridLayout>();
  layout._areas = {
      {{-4, -4}, {4, 0}, 0, true},       // a hall
      {{-1, -4}, {1, -3}, 4, true},      // a queue inside it
      {{-1, -1}, {1, -0.5f}, 0, false},  // a desk
      {{2, 1}, {4, 4}, 3, true},         // a store, apart
      {{-1, -1}, {1, 1}, 40, true},      // a tag no mask can name
      {{8, 8}, {9, 9}, 0, true},         // outside the grid
  };
  layout.Apply();
  const engine::GridGraph& graph = nav.Graph();
  for (const Probe& p : {Probe{-3.75f, -3.75f, true, 0}, Probe{0.25f, -3.25f, true, 4}, Probe{0.25f, -0.75f, false, 0},
                         Probe{3.25f, 3.25f, true, 3}, Probe{0.25f, 0.75f, false, 0}, Probe{-4.75f, -4.75f, false, 0},
                         Probe{3.75f, -0.25f, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.z << ")");
    const int node = graph.NodeContaining({p.x, 0, p.z});
    ASSERT_NE(node, engine::GridGraph::kNone);
    EXPECT_EQ(graph.IsWalkable(node), p.walkable);
    if (p.walkable) {
      EXPECT_EQ(graph.Tag(node), p.tag);
    }
  }
  EXPECT_TRUE(sim.Logged(LogType::Error, "area 4 has tag 40, not 0..31; skipped"));
  EXPECT_TRUE(sim.Logged(LogType::Error, "area 5 covers no node of the grid; skipped"));
  EXPECT_EQ(sim.Logs(LogType::Error).size(), 2u);
  EXPECT_TRUE(
      graph.Connected(graph.NodeContaining({-3.75f, 0, -3.75f}), graph.NodeContaining({0.25f, 0, -3.25f}), 0b10001));
  EXPECT_FALSE(
      graph.Connected(graph.NodeContaining({-3.75f, 0, -3.75f}), graph.NodeContaining({0.25f, 0, -3.25f}), 0b1))
      << "the queue needs tag 4";
}

}  // namespace
}  // namespace airport
