// Grid path-finding: A* on 100 x 100 with 20% blocked, unreachable answers, 200 agents per frame.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"

namespace {

using namespace engine;

// Times path queries on a 100 by 100 grid, then whole frames of 200 agents walking on one. Each
// benchmark builds its graph from the same definition and blocks it with seed 1, so all start from
// the same map. Pairs sorts queries into reachable and unreachable before timing, which keeps the
// two kinds of answer apart. In the agent benchmark World::Step drives Manager, which updates the
// agents, and their arrival handlers ask for new random targets.
GridGraphDef Def() {
  GridGraphDef def;
  def.width = def.depth = 100;
  def.center = {50, 0, 50};
  return def;
}

// 20% of the nodes blocked at random (fixed seed).
void Block(GridGraph& g, std::uint64_t seed) {
  Random rng(seed);
  for (int n = 0; n < g.NodeCount(); ++n)
    if (rng.Range(0, 100) < 20) g.SetWalkable(n, false);
}

Vector3 Center(const GridGraph& g, int n) { return g.NodePosition(n); }

// Random pairs of passable nodes that can reach each other, or that cannot.
std::vector<std::pair<int, int>> Pairs(const GridGraph& g, bool connected, int count) {
  Random rng(99);
  std::vector<std::pair<int, int>> out;
  // Draws until count pairs of the wanted kind are found, so the graph must contain such pairs or
  // the loop does not end. Equal nodes are rejected because a node trivially reaches itself; a
  // pair may occur twice.
  while (static_cast<int>(out.size()) < count) {
    const int a = rng.Range(0, g.NodeCount()), b = rng.Range(0, g.NodeCount());
    if (a == b || !g.IsWalkable(a) || !g.IsWalkable(b)) continue;
    if (g.Connected(a, b, GridGraph::kAllTags) == connected) out.emplace_back(a, b);
  }
  return out;
}

void BM_AStar100x100Blocked20(benchmark::State& state) {
  GridGraph g(Def());
  Block(g, 1);
  const auto pairs = Pairs(g, true, 512);
  std::size_t k = 0;
  std::size_t nodes = 0;
  for (auto _ : state) {
    const auto& p = pairs[k++ % pairs.size()];
    PathResult r = g.FindPath(Center(g, p.first), Center(g, p.second));
    nodes += r.nodes.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["queries_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["avg_path_nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AStar100x100Blocked20)->Unit(benchmark::kMicrosecond);

// A target behind walls: answered from the component labels, no search.
void BM_UnreachableQuery(benchmark::State& state) {
  GridGraph g(Def());
  Block(g, 1);
  // A closed room in the middle of the map.
  for (int i = 40; i <= 60; ++i) {
    // The four sides meet at the corners (40,40) to (60,60) and enclose 19 x 19 cells. Pairs with
    // one node inside and one outside give the search for unreachable pairs a steady supply, which
    // random blocking alone would not ensure.
    g.SetWalkable(g.NodeAt(i, 40), false);
    g.SetWalkable(g.NodeAt(i, 60), false);
    g.SetWalkable(g.NodeAt(40, i), false);
    g.SetWalkable(g.NodeAt(60, i), false);
  }
  std::vector<std::pair<int, int>> pairs = Pairs(g, false, 512);
  (void)g.Connected(pairs[0].first, pairs[0].second, GridGraph::kAllTags);  // labels made once
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& p = pairs[k++ % pairs.size()];
    PathResult r = g.FindPath(Center(g, p.first), Center(g, p.second), GridGraph::kAllTags, false);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UnreachableQuery)->Unit(benchmark::kNanosecond);

// The agents' manager: every agent once per frame; an arrival picks a new random target.
class Manager final : public Component {
  ENGINE_COMPONENT(Manager, "Bench.Manager")
  std::vector<PathAgent*> agents;
  void Update() override {
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->UpdateAI();
  }
};

void BM_Agents200PerFrame(benchmark::State& state) {
  World world;
  world.GetLog().SetEcho(false);
  GameObject& level = world.CreateGameObject("level");
  auto& grid = level.AddComponent<NavGrid>();
  grid.Build(Def());
  GridGraph& g = grid.Graph();
  Block(g, 1);
  auto& manager = world.CreateGameObject("manager").AddComponent<Manager>();
  Random rng(5);
  // Collected after Block, so each draw from it lands on a walkable node without retries. Nodes
  // blocked later would leave it stale.
  std::vector<int> open;
  for (int n = 0; n < g.NodeCount(); ++n)
    if (g.IsWalkable(n)) open.push_back(n);
  auto randomPoint = [&] {
    return g.NodePosition(open[static_cast<std::size_t>(rng.Range(0, static_cast<int>(open.size())))]);
  };
  for (int i = 0; i < 200; ++i) {
    GameObject& go = world.CreateGameObject("agent");
    go.GetTransform().SetPosition(randomPoint());
    go.AddComponent<PathRequester>();
    auto& agent = go.AddComponent<PathAgent>();
    agent.SetDestination(randomPoint());
    PathAgent* a = &agent;
    // The handler refers to the local randomPoint, which itself refers to rng, open and g, so
    // stepping the world is valid only while these locals live.
    agent.TargetReachedPropagation.Add([a, &randomPoint] { a->SetDestination(randomPoint()); });
    manager.agents.push_back(&agent);
  }
  // One simulated second passes untimed, so measuring does not begin on the frame where all 200
  // agents hold their first destination.
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_Agents200PerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
