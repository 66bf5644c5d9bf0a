/*
 * Turns a world point into a walkable grid node or into a problem line, and builds on that to test
 * whether a staff member can walk between two points under a region mask.
 */
#include "airport/checks/CheckHelpers.h"

namespace airport {

int WalkableNode(engine::ContentCheck& check, const engine::GridGraph& graph, const engine::GameObject& owner,
                 engine::Vector3 p, const std::string& what, std::uint32_t mask) {
  const int node = graph.NodeContaining(p);
  if (node != engine::GridGraph::kNone && graph.Passable(node, mask)) return node;
  check.Fail(owner, "points lie on walkable nodes", what + " at " + PointAt(p) + " is not on a walkable node");
  return engine::GridGraph::kNone;
}

void CheckStaffWay(engine::ContentCheck& check, const engine::GridGraph& graph, const engine::GameObject& owner,
                   const StaffWay& way) {
  // Both ends are looked up before the connection is tested, so two bad ends give two lines. The
  // path problem needs two valid nodes, as Connected is not called with kNone.
  const int start =
      WalkableNode(check, graph, way.fromOwner != nullptr ? *way.fromOwner : owner, way.from, way.fromWhat, way.mask);
  const int end = WalkableNode(check, graph, owner, way.to, way.toWhat, way.mask);
  if (start != engine::GridGraph::kNone && end != engine::GridGraph::kNone && !graph.Connected(start, end, way.mask))
    check.Fail(owner, way.rule,
               std::string("no path with mask ") + way.maskText + " from " + way.fromWhat + " at " + PointAt(way.from) +
                   " to " + way.toWhat + " at " + PointAt(way.to));
}

}  // namespace airport
