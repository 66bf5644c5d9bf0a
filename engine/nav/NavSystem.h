// The path-finding of a world: the active grid graph and its queued graph updates.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/nav/GridGraph.h"

namespace engine {

class NavGrid;
class World;

/// Exactly one graph is active: the last NavGrid enabled (none once it is disabled). Graph updates
/// are queued and applied to the graph active then, at the start of the next frame's Update phase
/// (before the manager updates the agents); paths requested before that use the old nodes.
class NavSystem final : public EngineSystem {
 public:
  explicit NavSystem(World& world) : world_(world) {}
  /// The world's nav system; adds it when missing.
  static NavSystem& Of(World& world);

  /// The active graph, or null.
  [[nodiscard]] GridGraph* ActiveGraph() const;
  [[nodiscard]] NavGrid* ActiveGrid() const;
  void SetActive(NavGrid* grid);
  /// Clears the active graph when it is `grid`'s.
  void ClearActive(const NavGrid* grid);

  void QueueUpdate(const GraphUpdate& update) { queue_.push_back(update); }
  [[nodiscard]] std::size_t PendingUpdates() const { return queue_.size(); }
  /// Applies the queued updates now.
  void FlushUpdates();

  void OnInput(World& world) override;

 private:
  World& world_;
  Handle<NavGrid> active_;
  std::vector<GraphUpdate> queue_;
};

}  // namespace engine
