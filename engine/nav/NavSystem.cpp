// The active graph and the application of queued graph updates.
#include "engine/nav/NavSystem.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

NavSystem& NavSystem::Of(World& world) {
  if (auto* s = world.GetSystem<NavSystem>()) return *s;
  return world.AddSystem<NavSystem>(world);
}

NavGrid* NavSystem::ActiveGrid() const { return active_.Get(); }
void NavSystem::SetActive(NavGrid* grid) { active_ = grid; }
void NavSystem::ClearActive(const NavGrid* grid) {
  if (active_.Get() == grid) active_ = nullptr;
}

GridGraph* NavSystem::ActiveGraph() const {
  NavGrid* grid = active_.Get();
  return grid ? &grid->Graph() : nullptr;
}

void NavSystem::FlushUpdates() {
  if (queue_.empty()) return;
  std::vector<GraphUpdate> updates = std::move(queue_);
  queue_.clear();
  GridGraph* graph = ActiveGraph();
  if (!graph) return;
  const PhysicsSystem* physics = world_.GetSystem<PhysicsSystem>();
  for (const GraphUpdate& u : updates) graph->Apply(u, physics);
}

void NavSystem::OnInput(World&) { FlushUpdates(); }

}  // namespace engine
