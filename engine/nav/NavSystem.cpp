// The active graph and the application of queued graph updates.
#include "engine/nav/NavSystem.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Keeps the enabled grids in order and picks the last live one as active, building its graph on
// demand. Graph updates wait in a queue until OnInput or a direct FlushUpdates call applies them
// in order. Path requests go through GraphForRequest, which warns once until another grid is
// enabled.
NavSystem& NavSystem::Of(World& world) {
  if (auto* s = world.GetSystem<NavSystem>()) return *s;
  return world.AddSystem<NavSystem>(world);
}

NavGrid* NavSystem::ActiveGrid() const {
  for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it)
    if (NavGrid* grid = it->Get()) return grid;
  return nullptr;
}

void NavSystem::SetActive(NavGrid* grid) {
  // Removing the grid first keeps it listed once and moves it to the end: enabling A again in [A,
  // B] gives [B, A].
  ClearActive(grid);
  enabled_.emplace_back(grid);
  warnedNoGraph_ = false;
}

void NavSystem::ClearActive(const NavGrid* grid) {
  // Destroyed grids read as none: drop them too.
  std::erase_if(enabled_, [grid](const Handle<NavGrid>& h) { return h.Get() == nullptr || h.Get() == grid; });
}

GridGraph* NavSystem::ActiveGraph() const {
  NavGrid* grid = ActiveGrid();
  return grid ? &grid->Graph() : nullptr;
}

GridGraph* NavSystem::GraphForRequest(const Component& requester) {
  GridGraph* graph = ActiveGraph();
  if (graph == nullptr && !warnedNoGraph_) {
    warnedNoGraph_ = true;
    world_.GetLog().Warning("Path request from '" + requester.GetGameObject().Name() +
                            "' found no active grid graph; its path failed");
  }
  return graph;
}

void NavSystem::FlushUpdates() {
  if (queue_.empty()) return;
  std::vector<GraphUpdate> updates = std::move(queue_);
  queue_.clear();
  GridGraph* graph = ActiveGraph();
  // The queue is already empty here, so updates without an active graph are dropped, not kept for
  // a later one.
  if (!graph) return;
  const PhysicsSystem* physics = world_.GetSystem<PhysicsSystem>();
  for (const GraphUpdate& u : updates) graph->Apply(u, physics);
}

void NavSystem::OnInput(World&) { FlushUpdates(); }

}  // namespace engine
