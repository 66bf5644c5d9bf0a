// Grid graph: A* with an octile heuristic, connected-component labels per tag mask, ring searches.
#include "engine/nav/GridGraph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Move costs are integers so that sums are exact: 14 / 10 = 1.4 stands close to the square root of
// 2.
constexpr int kOrthogonal = 10;
constexpr int kDiagonal = 14;
// Width of the node field in the open-list keys of AStar. The node number takes the low 20 bits, h
// the next 20, and f everything from bit 40 up.
constexpr std::uint64_t kNodeBits = 20;
constexpr std::uint64_t kNodeMask = (1ull << kNodeBits) - 1;

// Neighbour order: the four sides, then the four corners (fixed for deterministic searches).
constexpr int kDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
// The order is relied on elsewhere: FillLabels walks only entries 0 to 3, and AStar's corner test
// expects +x, -x, +z, -z at 0, 1, 2, 3.
constexpr int kDz[8] = {0, 0, 1, -1, 1, 1, -1, -1};

// Cost between two nodes on an empty grid: diagonal moves for the shorter side, straight ones for
// the rest. For dx 5, dz -2 that is 10 * 5 + 4 * 2 = 58, the same as two diagonals (28) and three
// straights (30). It never exceeds the real cost, which AStar needs to stop at the first time the
// goal is popped.
int Octile(int dx, int dz) {
  dx = dx < 0 ? -dx : dx;
  dz = dz < 0 ? -dz : dz;
  return dx > dz ? kOrthogonal * dx + (kDiagonal - kOrthogonal) * dz
                 : kOrthogonal * dz + (kDiagonal - kOrthogonal) * dx;
}

}  // namespace

/// The connected component of each node for one tag mask at one version of the graph (-1: not
/// passable). Kept in 16 bits while the components fit, as nearly every grid's do.
struct GridGraph::LabelCache {
  // Serves as both the "not passable" mark and the component limit in Labels, so real narrow
  // labels run from 0 to 65534 and cannot collide with it.
  static constexpr std::uint16_t kNarrowNone = 0xFFFF;
  std::uint32_t mask = 0;
  std::uint64_t version = 0;  ///< 0: never filled
  std::uint64_t lastUse = 0;
  bool wide = false;
  std::vector<std::uint16_t> narrow;
  std::vector<std::int32_t> labels;

  [[nodiscard]] std::int32_t operator[](std::size_t node) const {
    if (wide) return labels[node];
    const std::uint16_t v = narrow[node];
    return v == kNarrowNone ? -1 : v;
  }
  // Counts capacity rather than size, since Labels uses it to pick the slot whose buffers hold the
  // most room for reuse.
  [[nodiscard]] std::size_t Bytes() const {
    return narrow.capacity() * sizeof(std::uint16_t) + labels.capacity() * sizeof(std::int32_t);
  }
};

/// Scratch state of searches, sized to the graph once (the open list grows as searches need).
struct GridGraph::Search {
  // An entry of g or parent means something only where seen equals the current stamp; elsewhere it
  // is left over from an earlier search.
  std::vector<std::int32_t> g;
  std::vector<std::int32_t> parent;  ///< also the queue of a label fill, which runs between searches
  std::vector<std::uint32_t> seen;
  std::vector<std::uint32_t> closed;
  std::uint32_t stamp = 0;
  std::vector<std::uint64_t> heap;

  LabelCache caches[8];
  std::uint64_t uses = 0;

  // Starts a search by raising the stamp, which outdates every mark in seen and closed without
  // touching the arrays. When the counter wraps to 0 the arrays are cleared once, because old
  // marks could otherwise match a reused stamp; 0 is kept for "not marked".
  void Begin() {
    if (++stamp == 0) {
      std::fill(seen.begin(), seen.end(), 0u);
      std::fill(closed.begin(), closed.end(), 0u);
      stamp = 1;
    }
    heap.clear();
  }
};

GridGraph::GridGraph(GridGraphDef def) : def_(def), search_(std::make_unique<Search>()) {
  def_.width = std::max(1, def_.width);
  def_.depth = std::max(1, def_.depth);
  // Written as a negated comparison so that NaN is replaced too, not only zero and negative sizes.
  if (!(def_.nodeSize > 0)) def_.nodeSize = 1;
  const auto n = static_cast<std::size_t>(NodeCount());
  assert(n <= kNodeMask && "grid too large for the search keys");
  // walkable_ is the state searches see; baked_ is the base state that a physics update in Apply
  // starts from again.
  walkable_.assign(n, 1);
  baked_.assign(n, 1);
  tag_.assign(n, 0);
  search_->g.assign(n, 0);
  search_->parent.assign(n, kNone);
  search_->seen.assign(n, 0);
  search_->closed.assign(n, 0);
}

// Defined here because destroying search_ needs the full Search type, which only this file
// defines.
GridGraph::~GridGraph() = default;

// Nodes are numbered row by row along x: with width 10, x 3 and z 2 give 23. Callers pass
// coordinates beyond the edge on purpose and test for kNone.
int GridGraph::NodeAt(int x, int z) const {
  if (x < 0 || z < 0 || x >= def_.width || z >= def_.depth) return kNone;
  return z * def_.width + x;
}

// Gives the middle of the node's square at the height of the grid's centre. With width 4, node
// size 1 and centre x 0, the grid starts at -2 and column 0 lies at -1.5.
Vector3 GridGraph::NodePosition(int node) const {
  const float x0 = def_.center.x - static_cast<float>(def_.width) * def_.nodeSize * 0.5f;
  const float z0 = def_.center.z - static_cast<float>(def_.depth) * def_.nodeSize * 0.5f;
  return {x0 + (static_cast<float>(NodeX(node)) + 0.5f) * def_.nodeSize, def_.center.y,
          z0 + (static_cast<float>(NodeZ(node)) + 0.5f) * def_.nodeSize};
}

int GridGraph::NodeContaining(Vector3 p) const {
  const float fx = (p.x - def_.center.x) / def_.nodeSize + static_cast<float>(def_.width) * 0.5f;
  const float fz = (p.z - def_.center.z) / def_.nodeSize + static_cast<float>(def_.depth) * 0.5f;
  // Tested before the casts, which cut toward zero: -0.5 would otherwise land in column 0. NaN
  // fails the test as well. The upper edges are left to NodeAt.
  if (!(fx >= 0) || !(fz >= 0)) return kNone;
  return NodeAt(static_cast<int>(fx), static_cast<int>(fz));
}

void GridGraph::SetWalkable(int node, bool walkable) {
  if (node < 0 || node >= NodeCount()) return;
  // The base state is written too, so a later physics update keeps this choice, unlike the
  // setWalkability of Apply.
  walkable_[static_cast<std::size_t>(node)] = baked_[static_cast<std::size_t>(node)] = walkable ? 1 : 0;
  // Label caches are matched by version, so any change to walkability or tags must raise it, or
  // Connected would answer from old components.
  ++version_;
}

void GridGraph::SetTag(int node, int tag) {
  if (node < 0 || node >= NodeCount()) return;
  // Keeps the tag within 0 to 31, the bits a 32-bit tag mask can select; 33 becomes 1.
  tag_[static_cast<std::size_t>(node)] = static_cast<std::uint8_t>(tag & 31);
  ++version_;
}

// ---- region queries ----------------------------------------------------------------------------

int GridGraph::NearestNode(Vector3 p, std::uint32_t tagMask) const {
  // Rings of growing Chebyshev radius around the (clamped) node under p, until no nearer node can come.
  const float fx = (p.x - def_.center.x) / def_.nodeSize + static_cast<float>(def_.width) * 0.5f;
  const float fz = (p.z - def_.center.z) / def_.nodeSize + static_cast<float>(def_.depth) * 0.5f;
  // Rounded down before clamping, so a point outside the grid starts from the border node nearest
  // to it on each axis.
  const int cx = std::clamp(static_cast<int>(std::floor(fx)), 0, def_.width - 1);
  const int cz = std::clamp(static_cast<int>(std::floor(fz)), 0, def_.depth - 1);
  int best = kNone;
  float bestDist = std::numeric_limits<float>::max();
  const int maxRadius = std::max(def_.width, def_.depth);
  for (int r = 0; r <= maxRadius; ++r) {
    if (best != kNone) {
      // Every node of ring r is at least (r - 1) node sizes away from p (p lies in the centre node or
      // outside the grid beyond it).
      const float nearest = static_cast<float>(r - 1) * def_.nodeSize;
      // With node size 1 and a best squared distance of 2.25, ring 2 is still searched (1 is not
      // above 2.25), while ring 3 ends the search (4 is).
      if (nearest > 0 && nearest * nearest > bestDist) break;
    }
    for (int z = cz - r; z <= cz + r; ++z) {
      const bool edgeRow = z == cz - r || z == cz + r;
      // The first and last rows are walked whole; rows between them jump from the left edge to the
      // right one. Ring 2 thus visits 5 + 5 + 3 * 2 = 16 nodes, and no node is met twice.
      for (int x = cx - r; x <= cx + r; x += (edgeRow || r == 0) ? 1 : 2 * r) {
        const int n = NodeAt(x, z);
        if (n == kNone || !Passable(n, tagMask)) continue;
        const Vector3 q = NodePosition(n);
        const float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
        // Equal distances go to the lower node number, so the result does not depend on the order
        // in which a ring is walked.
        if (d < bestDist || (d == bestDist && n < best)) {
          bestDist = d;
          best = n;
        }
      }
    }
  }
  return best;
}

// Collects the nodes within `depth` moves of `start`, nearest levels first and `start` itself at
// the front; depth 0 gives just `start`. Only walkability counts here, not tags. The marks live in
// the shared search state, so this must not run in the middle of another search.
std::vector<int> GridGraph::BreadthFirst(int start, int depth) const {
  std::vector<int> out;
  if (start < 0 || start >= NodeCount() || !IsWalkable(start)) return out;
  Search& s = *search_;
  s.Begin();
  std::vector<int> level{start};
  s.seen[static_cast<std::size_t>(start)] = s.stamp;
  out.push_back(start);
  std::vector<int> next;
  for (int d = 0; d < depth && !level.empty(); ++d) {
    next.clear();
    for (const int n : level) {
      const int x = NodeX(n), z = NodeZ(n);
      for (int k = 0; k < 8; ++k) {
        const int m = NodeAt(x + kDx[k], z + kDz[k]);
        if (m == kNone || !IsWalkable(m) || s.seen[static_cast<std::size_t>(m)] == s.stamp) continue;
        // A corner move needs both side nodes walkable. Those nodes lie inside the grid whenever
        // the corner does, so NodeAt cannot give kNone here.
        if (k >= 4 && (!IsWalkable(NodeAt(x + kDx[k], z)) || !IsWalkable(NodeAt(x, z + kDz[k])))) continue;
        // Marked when queued rather than when expanded, otherwise a node reachable from two nodes
        // of one level would be listed twice.
        s.seen[static_cast<std::size_t>(m)] = s.stamp;
        next.push_back(m);
        out.push_back(m);
      }
    }
    level.swap(next);
  }
  return out;
}

std::vector<Vector3> GridGraph::RandomPoints(std::span<const int> nodes, int count, Random& random) const {
  std::vector<Vector3> out;
  if (nodes.empty() || count <= 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Nodes are drawn with repetition, so `count` may exceed the number of nodes. Each point draws
    // node, x, z in that order; reordering the draws changes the points that a given random state
    // yields.
    const int n = nodes[static_cast<std::size_t>(random.Range(0, static_cast<int>(nodes.size())))];
    Vector3 p = NodePosition(n);
    p.x += random.Range(-0.5f, 0.5f) * def_.nodeSize;
    p.z += random.Range(-0.5f, 0.5f) * def_.nodeSize;
    out.push_back(p);
  }
  return out;
}

// ---- connectivity ------------------------------------------------------------------------------

namespace {

// Numbers the four-way connected components of the passable nodes in scan order of their first
// node (diagonal moves need both sides passable, so four-way connectivity is the same); false when
// there are more than `limit`.
template <class L, class PassableFn, class NeighbourFn>
bool FillLabels(std::vector<L>& labels, L none, std::int64_t limit, int n, std::int32_t* queue, PassableFn&& passable,
                NeighbourFn&& neighbour) {
  // Clearing every label to `none` also serves as the visited mark of the fill below.
  labels.assign(static_cast<std::size_t>(n), none);
  std::int64_t next = 0;
  const auto at = [&](int node) -> L& { return labels[static_cast<std::size_t>(node)]; };
  for (int start = 0; start < n; ++start) {
    if (at(start) != none || !passable(start)) continue;
    // Checked before the number is turned into L, so a label cannot reach `none`. On false the
    // labels are only partly filled and the caller must not use them.
    if (next >= limit) return false;
    const L label = static_cast<L>(next++);
    std::size_t tail = 0;
    // The queue restarts for each component and a node is labelled as it enters, so it enters once
    // and `n` entries are enough.
    queue[tail++] = start;
    at(start) = label;
    for (std::size_t head = 0; head < tail; ++head) {
      const int c = queue[head];
      for (int k = 0; k < 4; ++k) {
        const int m = neighbour(c, k);
        if (m < 0 || at(m) != none || !passable(m)) continue;
        at(m) = label;
        queue[tail++] = m;
      }
    }
  }
  return true;
}

}  // namespace

// Returns the labels for this mask at the current version, filling a slot on a miss. The reference
// stays good only until a later call reuses the slot. A fill overwrites the parent array, so it
// must not happen while AStar is using it.
const GridGraph::LabelCache& GridGraph::Labels(std::uint32_t tagMask) const {
  Search& s = *search_;
  ++s.uses;
  LabelCache* stale = nullptr;
  LabelCache* oldest = nullptr;
  for (LabelCache& c : s.caches) {
    if (c.version == version_) {
      if (c.mask == tagMask) {
        c.lastUse = s.uses;
        return c;
      }
      // Reached for slots that are current but hold another mask; the least recently used one is
      // given up only when all eight are current.
      if (oldest == nullptr || c.lastUse < oldest->lastUse) oldest = &c;
    } else if (stale == nullptr || c.Bytes() > stale->Bytes()) {
      // Labels of an earlier version are never asked again: their room is reused first, so only as
      // many are kept as masks are in use at once.
      stale = &c;
    }
  }
  // Each slot was either current or stale, so at least one of the two pointers is set.
  LabelCache& slot = stale != nullptr ? *stale : *oldest;
  slot.mask = tagMask;
  slot.version = version_;
  slot.lastUse = s.uses;
  const int n = NodeCount();
  const auto passable = [&](int node) { return Passable(node, tagMask); };
  const auto neighbour = [&](int node, int k) { return NodeAt(NodeX(node) + kDx[k], NodeZ(node) + kDz[k]); };
  // Tries 16-bit labels first and fills again in 32 bits only if there are more than 65535
  // components.
  slot.wide = !FillLabels(slot.narrow, LabelCache::kNarrowNone, LabelCache::kNarrowNone, n, s.parent.data(), passable,
                          neighbour);
  if (slot.wide) {
    slot.narrow = {};
    // The result can be ignored: the limit is the largest int32, and there cannot be more
    // components than nodes.
    FillLabels(slot.labels, std::int32_t{-1}, std::numeric_limits<std::int32_t>::max(), n, s.parent.data(), passable,
               neighbour);
  } else {
    slot.labels = {};
  }
  return slot;
}

bool GridGraph::Connected(int from, int to, std::uint32_t tagMask) const {
  if (from < 0 || to < 0 || from >= NodeCount() || to >= NodeCount()) return false;
  const LabelCache& labels = Labels(tagMask);
  const std::int32_t a = labels[static_cast<std::size_t>(from)];
  // The sign test matters: two impassable nodes both read -1 and would otherwise count as
  // connected.
  return a >= 0 && a == labels[static_cast<std::size_t>(to)];
}

// Finds the node of component `label` nearest to `target`, measured in squared node steps. Both
// callers pass the label of a passable start node, so at least that node can be found.
int GridGraph::NearestWithLabel(int target, std::int32_t label, std::uint32_t tagMask) const {
  const LabelCache& labels = Labels(tagMask);
  const int cx = NodeX(target), cz = NodeZ(target);
  int best = kNone;
  int bestDist = std::numeric_limits<int>::max();
  const int maxRadius = std::max(def_.width, def_.depth);
  for (int r = 0; r <= maxRadius; ++r) {
    // A node of ring r is at least r steps away. With a best of 8, found at offset (2, 2), ring 3
    // stops the search since 9 > 8. An equal distance does not stop it, so the lower node number
    // can still win the tie.
    if (best != kNone && r * r > bestDist) break;
    for (int z = cz - r; z <= cz + r; ++z) {
      const bool edgeRow = z == cz - r || z == cz + r;
      for (int x = cx - r; x <= cx + r; x += (edgeRow || r == 0) ? 1 : 2 * r) {
        const int n = NodeAt(x, z);
        if (n == kNone || labels[static_cast<std::size_t>(n)] != label) continue;
        const int d = (x - cx) * (x - cx) + (z - cz) * (z - cz);
        if (d < bestDist || (d == bestDist && n < best)) {
          bestDist = d;
          best = n;
        }
      }
    }
  }
  return best;
}

// ---- paths -------------------------------------------------------------------------------------

PathResult GridGraph::FindPath(Vector3 from, Vector3 to, std::uint32_t tagMask, bool partial) const {
  PathResult out;
  int start = NodeContaining(from);
  // A start on a blocked node, or outside the grid, moves to the nearest passable one; without any
  // passable node the result is returned as constructed.
  if (start == kNone || !Passable(start, tagMask)) start = NearestNode(from, tagMask);
  if (start == kNone) return out;
  // The end snaps to the nearest passable node; across disconnected areas the path ends at the
  // reachable node nearest to the target's own node.
  int goal = NodeContaining(to);
  if (goal == kNone || !Passable(goal, tagMask)) goal = NearestNode(to, tagMask);
  out.status = PathStatus::Complete;
  // Asking the labels first spares AStar from flooding the whole start area just to learn that the
  // goal is out of reach.
  if (!Connected(start, goal, tagMask)) {
    if (!partial) {
      out.status = PathStatus::Failed;
      return out;
    }
    const float fx = (to.x - def_.center.x) / def_.nodeSize + static_cast<float>(def_.width) * 0.5f;
    const float fz = (to.z - def_.center.z) / def_.nodeSize + static_cast<float>(def_.depth) * 0.5f;
    // Measured from the clamped node under `to`, not from the snapped goal, which may lie off to
    // one side in the other area.
    const int anchor = NodeAt(std::clamp(static_cast<int>(std::floor(fx)), 0, def_.width - 1),
                              std::clamp(static_cast<int>(std::floor(fz)), 0, def_.depth - 1));
    goal = NearestWithLabel(anchor, Labels(tagMask)[static_cast<std::size_t>(start)], tagMask);
    out.status = PathStatus::Partial;
  }
  AStar(start, goal, tagMask, out);
  return out;
}

PathResult GridGraph::FindPath(int fromNode, int toNode, std::uint32_t tagMask, bool partial) const {
  PathResult out;
  const int n = NodeCount();
  // Unlike the overload taking positions, nothing is snapped here: an impassable start returns at
  // once. An impassable goal has no component, so it fails Connected and ends as Failed or
  // Partial.
  if (fromNode < 0 || fromNode >= n || toNode < 0 || toNode >= n || !Passable(fromNode, tagMask)) return out;
  out.status = PathStatus::Complete;
  if (!Connected(fromNode, toNode, tagMask)) {
    if (!partial) {
      out.status = PathStatus::Failed;
      return out;
    }
    toNode = NearestWithLabel(toNode, Labels(tagMask)[static_cast<std::size_t>(fromNode)], tagMask);
    out.status = PathStatus::Partial;
  }
  AStar(fromNode, toNode, tagMask, out);
  return out;
}

// Fills out.nodes with the cheapest path from `start` to `goal`, both included. The caller sets
// the status beforehand; it is changed here only to Failed.
void GridGraph::AStar(int start, int goal, std::uint32_t tagMask, PathResult& out) const {
  Search& s = *search_;
  s.Begin();
  const int w = def_.width;
  const int gx = NodeX(goal), gz = NodeZ(goal);
  auto push = [&](int node, int g, int x, int z) {
    // For g 10, h 28 and node 5 the key holds f 38 from bit 40 up, then 28, then 5, so a plain
    // integer comparison applies all three ordering rules.
    const int h = Octile(gx - x, gz - z);
    // Lower f first; among equal f the one nearer the goal; then the lower node number.
    s.heap.push_back((static_cast<std::uint64_t>(g + h) << (2 * kNodeBits)) |
                     (static_cast<std::uint64_t>(h) << kNodeBits) | static_cast<std::uint64_t>(node));
    // std::greater turns the standard max-heap into one with the smallest key on top; the pop
    // below must use the same comparison.
    std::push_heap(s.heap.begin(), s.heap.end(), std::greater<>());
  };
  const auto us = [](int v) { return static_cast<std::size_t>(v); };
  s.g[us(start)] = 0;
  s.parent[us(start)] = kNone;
  s.seen[us(start)] = s.stamp;
  push(start, 0, NodeX(start), NodeZ(start));
  const std::uint8_t* walkable = walkable_.data();
  const std::uint8_t* tags = tag_.data();
  // Reads the arrays through local pointers, as this test runs up to eight times for each expanded
  // node.
  auto passable = [&](int node) { return walkable[node] && ((tagMask >> tags[node]) & 1u); };
  while (!s.heap.empty()) {
    std::pop_heap(s.heap.begin(), s.heap.end(), std::greater<>());
    const int c = static_cast<int>(s.heap.back() & kNodeMask);
    s.heap.pop_back();
    // A node is pushed again when a cheaper way to it turns up, and its older entry stays in the
    // heap. The cheapest entry comes out first and closes the node; the others are dropped here.
    if (s.closed[us(c)] == s.stamp) continue;
    s.closed[us(c)] = s.stamp;
    if (c == goal) break;
    const int x = c % w, z = c / w;
    const int gc = s.g[us(c)];
    // Filled by the first four neighbours and read by the corners after them. The corner at dx -1,
    // dz +1, for instance, needs side[1] and side[2].
    bool side[4];
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], nz = z + kDz[k];
      const int m = NodeAt(nx, nz);
      bool ok = m != kNone && passable(m);
      if (k < 4) {
        side[k] = ok;
      } else {
        // Corners need both sides: E/W is k 0/1 by dx, N/S is k 2/3 by dz.
        ok = ok && side[kDx[k] > 0 ? 0 : 1] && side[kDz[k] > 0 ? 2 : 3];
      }
      if (!ok || s.closed[us(m)] == s.stamp) continue;
      const int ng = gc + (k < 4 ? kOrthogonal : kDiagonal);
      // An equal cost does not replace the parent, so the way found first is kept and the path
      // stays repeatable.
      if (s.seen[us(m)] == s.stamp && ng >= s.g[us(m)]) continue;
      s.seen[us(m)] = s.stamp;
      s.g[us(m)] = ng;
      s.parent[us(m)] = c;
      push(m, ng, nx, nz);
    }
  }
  // The heap ran empty without closing the goal, so its parent entry may belong to an earlier
  // search and must not be followed.
  if (s.closed[us(goal)] != s.stamp) {
    out.status = PathStatus::Failed;
    return;
  }
  // Counted first so that the path takes one allocation, written from its end.
  std::size_t length = 0;
  // The chain ends at `start`, whose parent is kNone; when start and goal are the same node the
  // path has one entry.
  for (int c = goal; c != kNone; c = s.parent[us(c)]) ++length;
  out.nodes.resize(length);
  for (int c = goal; c != kNone; c = s.parent[us(c)]) out.nodes[--length] = c;
}

// ---- updates -----------------------------------------------------------------------------------

void GridGraph::Apply(const GraphUpdate& update, const PhysicsSystem* physics) {
  const Vector3 lo = update.bounds.Min(), hi = update.bounds.Max();
  std::vector<Collider*> obstacles;
  // A collider that only touches a node's square from outside leaves it walkable.
  constexpr float kClearance = 1e-3f;
  // With node size 1 and collision diameter 1 the half width is 0.5 - 0.001 = 0.499.
  const float halfWide = std::max(0.0f, def_.nodeSize * def_.collisionDiameter * 0.5f - kClearance);
  const float halfTall = std::max(0.0f, def_.collisionHeight * 0.5f - kClearance);
  // Without a physics system the obstacle list stays empty, so a physics update then returns the
  // nodes to their base state.
  if (update.updatePhysics && physics && def_.obstacleMask != 0) {
    Bounds area = update.bounds;
    // A node whose centre lies just inside the bounds has a test box reaching past them, so the
    // query is widened by half a box.
    area.extents += Vector3{halfWide, 0, halfWide};
    const float top = def_.center.y + def_.collisionHeight;
    // Stretches the query to run from the grid plane up to the collision height, so that bounds
    // lying above or below still gather what the node boxes can touch.
    area.Encapsulate({area.center.x, def_.center.y, area.center.z});
    area.Encapsulate({area.center.x, top, area.center.z});
    obstacles = physics->CollidersInBounds(area, def_.obstacleMask, QueryTriggers::Ignore);
  }
  bool changed = false;
  for (int n = 0; n < NodeCount(); ++n) {
    const Vector3 p = NodePosition(n);
    // Nodes are chosen by their centre on x and z, borders included; the height of the bounds
    // plays no part.
    if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z) continue;
    const auto un = static_cast<std::size_t>(n);
    const std::uint8_t before = walkable_[un];
    const std::uint8_t tagBefore = tag_[un];
    if (update.updatePhysics) {
      bool blocked = false;
      for (const Collider* c : obstacles) {
        // The box is raised by half its height so that it stands on the grid plane instead of
        // being centred on it.
        if (PhysicsSystem::Touches(*c, p + Vector3{0, halfTall, 0}, {halfWide, halfTall, halfWide}, Quaternion{})) {
          blocked = true;
          break;
        }
      }
      // Worked out from the base state, not the current one: a node opens again once its obstacle
      // is gone, while one blocked in baked_ stays blocked.
      walkable_[un] = baked_[un] && !blocked ? 1 : 0;
    }
    // Comes after the physics result and so overrides it. baked_ is left alone, so the next
    // physics update over this node replaces the value.
    if (update.setWalkability) walkable_[un] = update.walkable ? 1 : 0;
    if (update.setTag) tag_[un] = static_cast<std::uint8_t>(update.tag & 31);
    changed = changed || walkable_[un] != before || tag_[un] != tagBefore;
  }
  // Raised once for the whole update and only on a real difference, so an update that changes
  // nothing keeps the cached labels usable.
  if (changed) ++version_;
}

}  // namespace engine
