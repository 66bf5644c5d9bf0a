// Path requests on the active graph, turned into way-points.
#include "engine/nav/PathRequester.h"

#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

// Turns a node path on the active graph into way-points and stores it as the current path,
// replacing the shared pointer so that earlier holders keep their old path. Without a graph, or
// when the search fails, the result is a Failed path with no points.
std::shared_ptr<NavPath> PathRequester::StartPath(Vector3 from, Vector3 to) {
  GridGraph* graph = NavSystem::Of(GetWorld()).GraphForRequest(*this);
  if (!graph) {
    path_ = std::make_shared<NavPath>(PathStatus::Failed, std::vector<Vector3>{});
    return path_;
  }
  const PathResult r = graph->FindPath(from, to, traversableTags_, true);
  std::vector<Vector3> points;
  if (r.status != PathStatus::Failed) {
    points.reserve(r.nodes.size() + 1);
    // The start node's centre is skipped: the requester walks from where it stands.
    for (std::size_t k = 1; k < r.nodes.size(); ++k) points.push_back(graph->NodePosition(r.nodes[k]));
    // Complete alone is not enough: a target on an impassable node is searched from its nearest
    // passable node, and the path then ends at that node's centre.
    const bool atTarget = r.status == PathStatus::Complete && graph->NodeContaining(to) == r.nodes.back();
    if (atTarget) {
      points.push_back(to);
    } else if (points.empty()) {
      // A path of just the start node still needs one point to walk to.
      points.push_back(graph->NodePosition(r.nodes.back()));
    }
  }
  path_ = std::make_shared<NavPath>(r.status, std::move(points));
  return path_;
}

void PathRequester::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  auto mask = static_cast<std::int32_t>(traversableTags_);
  Field(v, "_traversableTags", mask);
  traversableTags_ = static_cast<std::uint32_t>(mask);
}

}  // namespace engine
