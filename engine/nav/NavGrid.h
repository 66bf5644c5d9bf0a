// The level's grid graph as a scene component: while enabled it is the world's active graph.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/GridGraph.h"

namespace engine {

/// Content fields: "_width", "_depth", "_nodeSize", "_center" (offset from the object's position),
/// "_obstacleMask" (a layer mask: names or bits), "_collisionDiameter", "_collisionHeight", "_tags" (one per node,
/// z-major; missing nodes take tag 0) and "_unwalkable" (node numbers walkable never). Bad values are logged and
/// replaced by defaults (a grid of 2^20 nodes or more, or none, by 10 x 10 nodes, and a content
/// check fails for it). The graph is built when first used after the fields are set.
class NavGrid final : public Component {
  ENGINE_COMPONENT(NavGrid, "Engine.NavGrid")

  NavGrid() = default;
  NavGrid(const NavGrid& other);

  /// Sets the layout from code (tags 0, all walkable) and rebuilds the graph.
  void Build(const GridGraphDef& def);
  [[nodiscard]] GridGraph& Graph();

  void VisitFields(FieldVisitor& v) override;
  void CheckContent(ContentCheck& check) const override;
  void OnAfterDeserialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();

  int width_ = 10;
  int depth_ = 10;
  float nodeSize_ = 1;
  Vector3 center_{};
  LayerMask obstacleMask_;
  float collisionDiameter_ = 1;
  float collisionHeight_ = 2;
  std::vector<int> tags_;
  std::vector<int> unwalkable_;
  std::unique_ptr<GridGraph> graph_;
};

}  // namespace engine
