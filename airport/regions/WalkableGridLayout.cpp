/*
 * Turns a level's list of world-space rectangles into walkability flags and tags on the sibling
 * nav grid. Apply runs from Awake, closes the whole grid, then converts each rectangle to a
 * clamped range of node indices and writes its nodes. The list order matters, because overlapping
 * rectangles overwrite each other.
 */
#include "airport/regions/WalkableGridLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavGrid.h"

namespace airport {

void WalkableGridLayout::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_areas", _areas);
}

void WalkableGridLayout::Apply() {
  engine::NavGrid* grid = GetComponent<engine::NavGrid>();
  engine::Log& log = GetWorld().GetLog();
  const std::string where = "WalkableGridLayout on '" + GetGameObject().Name() + "': ";
  if (grid == nullptr) {
    log.Error(where + "no NavGrid on the object; nothing painted");
    return;
  }
  engine::GridGraph& graph = grid->Graph();
  // Rectangles touch just the nodes they cover, so without this pass the rest would keep their
  // earlier walkability.
  for (int node = 0; node < graph.NodeCount(); ++node) graph.SetWalkable(node, false);
  const engine::GridGraphDef& def = graph.Def();
  // Node (0, 0) has its centre half a node in from the grid's lower corner.
  const float originX = def.center.x - static_cast<float>(def.width) * def.nodeSize * 0.5f;
  const float originZ = def.center.z - static_cast<float>(def.depth) * def.nodeSize * 0.5f;
  // Picks the first node whose centre is not below lo. With origin -5 and node size 1, a rectangle
  // from -5 to -3 gives ceil(-0.5001) = 0 here and floor(1.5001) = 1 below: centres -4.5 and -3.5.
  // The 1e-4 keeps a centre lying exactly on an edge inside despite rounding.
  auto firstIndex = [&](float lo, float origin) {
    return static_cast<int>(std::ceil((lo - origin) / def.nodeSize - 0.5f - 1e-4f));
  };
  auto lastIndex = [&](float hi, float origin) {
    return static_cast<int>(std::floor((hi - origin) / def.nodeSize - 0.5f + 1e-4f));
  };
  for (std::size_t i = 0; i < _areas.size(); ++i) {
    const WalkableArea& area = _areas[i];
    if (area._tag < 0 || area._tag > 31) {
      log.Error(where + "area " + std::to_string(i) + " has tag " + std::to_string(area._tag) + ", not 0..31; skipped");
      continue;
    }
    const int x0 = std::max(0, firstIndex(std::min(area._min.x, area._max.x), originX));
    const int x1 = std::min(def.width - 1, lastIndex(std::max(area._min.x, area._max.x), originX));
    const int z0 = std::max(0, firstIndex(std::min(area._min.y, area._max.y), originZ));
    const int z1 = std::min(def.depth - 1, lastIndex(std::max(area._min.y, area._max.y), originZ));
    // Also true for a rectangle lying between two centres: -4.4 to -3.6 in that example gives 1
    // and 0.
    if (x0 > x1 || z0 > z1) {
      log.Error(where + "area " + std::to_string(i) + " covers no node of the grid; skipped");
      continue;
    }
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const int node = graph.NodeAt(x, z);
        graph.SetWalkable(node, area._walkable);
        if (area._walkable) graph.SetTag(node, area._tag);
      }
    }
  }
  applied_ = true;
}

}  // namespace airport
