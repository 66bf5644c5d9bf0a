// The grid component: content fields, graph building and the active-graph registration.
#include "engine/nav/NavGrid.h"

#include <cstdint>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// The graph keeps several arrays of one entry per node, and its search keys hold a node's number
// in 20 bits: just under a million nodes (a square kilometre of one-metre nodes) is the most.
constexpr std::int64_t kMaxNodes = (std::int64_t{1} << 20) - 1;

// The product is taken in 64 bits because two large ints can overflow 32: 65536 x 65536 would be
// 2^32. The limit is inclusive, so 1024 x 1024 = 1048576 nodes is refused, being one above it.
bool IsUsableSize(int width, int depth) {
  return width >= 1 && depth >= 1 && static_cast<std::int64_t>(width) * depth <= kMaxNodes;
}

std::string SizeText(int width, int depth) { return std::to_string(width) + " x " + std::to_string(depth) + " nodes"; }

}  // namespace

// The graph is left out on purpose: it is uniquely owned, so the copy starts without one and
// builds its own from the copied fields on first use.
NavGrid::NavGrid(const NavGrid& other)
    : Component(other),
      width_(other.width_),
      depth_(other.depth_),
      nodeSize_(other.nodeSize_),
      center_(other.center_),
      obstacleMask_(other.obstacleMask_),
      collisionDiameter_(other.collisionDiameter_),
      collisionHeight_(other.collisionHeight_),
      tags_(other.tags_),
      unwalkable_(other.unwalkable_) {}

void NavGrid::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_width", width_);
  Field(v, "_depth", depth_);
  Field(v, "_nodeSize", nodeSize_);
  Field(v, "_center", center_);
  Field(v, "_obstacleMask", obstacleMask_);
  Field(v, "_collisionDiameter", collisionDiameter_);
  Field(v, "_collisionHeight", collisionHeight_);
  Field(v, "_tags", tags_);
  Field(v, "_unwalkable", unwalkable_);
}

// Drops the graph built from the old fields, so the next Graph() call builds from the new ones.
// References obtained from Graph() before this are dangling afterwards.
void NavGrid::OnAfterDeserialize() { graph_.reset(); }

void NavGrid::Build(const GridGraphDef& def) {
  width_ = def.width;
  depth_ = def.depth;
  nodeSize_ = def.nodeSize;
  // Rebuild adds the object's position back, so only the offset is stored: an object at x = 5 and
  // a world centre of x = 12 store 7. A template stores the centre whole.
  center_ = def.center - (GetGameObject().IsTemplate() ? Vector3{} : GetTransform().Position());
  obstacleMask_.value = def.obstacleMask;
  collisionDiameter_ = def.collisionDiameter;
  collisionHeight_ = def.collisionHeight;
  tags_.clear();
  unwalkable_.clear();
  Rebuild();
}

GridGraph& NavGrid::Graph() {
  if (!graph_) Rebuild();
  return *graph_;
}

void NavGrid::Rebuild() {
  Log& log = GetWorld().GetLog();
  const std::string where = "NavGrid on '" + GetGameObject().Name() + "': ";
  int width = width_;
  int depth = depth_;
  // Only the local sizes fall back to 10 x 10; the fields keep the bad values, which CheckContent
  // can then still report.
  if (!IsUsableSize(width, depth)) {
    log.Error(where + "grid of " + SizeText(width, depth) + " is not usable; using 10 x 10");
    width = depth = 10;
  }
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes.
  if (!(nodeSize_ > 0)) {
    log.Error(where + "node size must be positive; using 1");
    nodeSize_ = 1;
  }
  GridGraphDef def;
  def.width = width;
  def.depth = depth;
  def.nodeSize = nodeSize_;
  def.center = GetTransform().Position() + center_;
  def.obstacleMask = obstacleMask_.value;
  def.collisionDiameter = collisionDiameter_;
  def.collisionHeight = collisionHeight_;
  // Replaces any earlier graph, and with it every change that graph updates had made to its nodes.
  graph_ = std::make_unique<GridGraph>(def);
  const int n = graph_->NodeCount();
  if (!tags_.empty() && static_cast<int>(tags_.size()) != n)
    log.Warning(where + std::to_string(tags_.size()) + " tags for " + std::to_string(n) + " nodes");
  // Stops at the shorter of the two: with 90 tags for 100 nodes, nodes 90 to 99 keep their initial
  // tag, and surplus tags are ignored.
  for (int i = 0; i < n && i < static_cast<int>(tags_.size()); ++i) {
    const int tag = tags_[static_cast<std::size_t>(i)];
    if (tag < 0 || tag > 31) {
      log.Warning(where + "tag " + std::to_string(tag) + " of node " + std::to_string(i) + " is not 0..31; using 0");
      continue;
    }
    graph_->SetTag(i, tag);
  }
  for (const int node : unwalkable_) {
    if (node < 0 || node >= n) {
      log.Warning(where + "unwalkable node " + std::to_string(node) + " is outside the grid");
      continue;
    }
    // This also sets the baked state, so a later physics update does not make the node walkable
    // again.
    graph_->SetWalkable(node, false);
  }
}

void NavGrid::CheckContent(ContentCheck& check) const {
  if (!IsUsableSize(width_, depth_)) {
    check.Fail(*this, "the walkable grid has 1 to " + std::to_string(kMaxNodes) + " nodes",
               "'_width' x '_depth' is " + SizeText(width_, depth_));
  }
}

void NavGrid::OnEnable() { NavSystem::Of(GetWorld()).SetActive(this); }

void NavGrid::OnDisable() {
  // Looks the system up without adding it, unlike OnEnable: with no system there is no
  // registration to remove.
  if (auto* nav = GetWorld().GetSystem<NavSystem>()) nav->ClearActive(this);
}

}  // namespace engine
