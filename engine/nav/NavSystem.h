// The path-finding of a world: the active grid graph and its queued graph updates.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/nav/GridGraph.h"

namespace engine {

class NavGrid;
class World;

/// Exactly one graph is active: the latest NavGrid enabled that is still enabled; disabling it hands
/// back to the one enabled before it (none when no grid is enabled). A path request that finds no
/// active graph fails with one warning (again only after a graph was active meanwhile). Graph updates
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
  /// `grid` was enabled: it becomes the active one.
  void SetActive(NavGrid* grid);
  /// `grid` was disabled: the grid enabled before it becomes active when `grid` was.
  void ClearActive(const NavGrid* grid);
  /// The active graph for a path request by `requester`; null, with the warning, when there is none.
  GridGraph* GraphForRequest(const Component& requester);

  void QueueUpdate(const GraphUpdate& update) { queue_.push_back(update); }
  [[nodiscard]] std::size_t PendingUpdates() const { return queue_.size(); }
  /// Applies the queued updates now.
  void FlushUpdates();

  void OnInput(World& world) override;

 private:
  World& world_;
  std::vector<Handle<NavGrid>> enabled_;  ///< in the order enabled; the last is active
  bool warnedNoGraph_ = false;
  std::vector<GraphUpdate> queue_;
};

}  // namespace engine
