// A grid graph of walkable, tagged nodes with A* path search, region queries and updates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsSystem;

/// Settings of a grid; adjust the defaults.
struct GridGraphDef {
  int width = 10;      ///< nodes along x
  int depth = 10;      ///< nodes along z
  float nodeSize = 1;  ///< world units per node side
  Vector3 center{};    ///< world centre of the grid (nodes lie at center.y)
  /// Layers whose solid colliders make a node unwalkable when a graph update tests it.
  std::int32_t obstacleMask = 0;
  /// Size of the box tested per node: `collisionDiameter` x nodeSize wide, `collisionHeight` tall.
  float collisionDiameter = 1;
  float collisionHeight = 2;
};

/// What a graph update does to the nodes inside its box.
struct GraphUpdate {
  Bounds bounds;
  bool updatePhysics = true;  ///< walkable = walkable as baked and no obstacle collider touches it
  bool setWalkability = false;
  bool walkable = true;
  bool setTag = false;
  int tag = 0;
};

enum class PathStatus : std::uint8_t {
  Complete,  ///< ends at the node of the target
  Partial,   ///< the target cannot be reached: ends at the reachable node nearest to it
  Failed,    ///< no walkable start, or nothing allowed
};

struct PathResult {
  PathStatus status = PathStatus::Failed;
  std::vector<int> nodes;  ///< start node first
};

/// Nodes are numbered z x width + x. Moves go to the 8 neighbours; a diagonal move needs both
/// orthogonal neighbours passable (no corner cutting). A node is passable for a tag mask when it is
/// walkable and bit `tag` of the mask is set. Searches are deterministic. Not thread-safe: one search
/// at a time, on the main thread.
class GridGraph {
 public:
  static constexpr int kNone = -1;
  static constexpr std::uint32_t kAllTags = 0xFFFFFFFFu;

  explicit GridGraph(GridGraphDef def = {});
  ~GridGraph();
  GridGraph(const GridGraph&) = delete;
  GridGraph& operator=(const GridGraph&) = delete;

  [[nodiscard]] const GridGraphDef& Def() const { return def_; }
  [[nodiscard]] int Width() const { return def_.width; }
  [[nodiscard]] int Depth() const { return def_.depth; }
  [[nodiscard]] int NodeCount() const { return def_.width * def_.depth; }
  /// Counts every change of walkability or tags (path results of older versions used old nodes).
  [[nodiscard]] std::uint64_t Version() const { return version_; }

  [[nodiscard]] int NodeAt(int x, int z) const;
  [[nodiscard]] int NodeX(int node) const { return node % def_.width; }
  [[nodiscard]] int NodeZ(int node) const { return node / def_.width; }
  [[nodiscard]] Vector3 NodePosition(int node) const;
  /// The node whose square holds `p` (x-z), or kNone outside the grid.
  [[nodiscard]] int NodeContaining(Vector3 p) const;

  [[nodiscard]] bool IsWalkable(int node) const { return walkable_[static_cast<std::size_t>(node)] != 0; }
  [[nodiscard]] int Tag(int node) const { return tag_[static_cast<std::size_t>(node)]; }
  /// Sets the walkability as baked and as it is now.
  void SetWalkable(int node, bool walkable);
  /// Tags are 0..31.
  void SetTag(int node, int tag);
  [[nodiscard]] bool Passable(int node, std::uint32_t tagMask) const {
    return walkable_[static_cast<std::size_t>(node)] && ((tagMask >> tag_[static_cast<std::size_t>(node)]) & 1u);
  }

  /// The passable node nearest to `p` (x-z distance; ties to the lower number), or kNone.
  [[nodiscard]] int NearestNode(Vector3 p, std::uint32_t tagMask = kAllTags) const;
  /// Walkable nodes (any tag) within `depth` moves of `start`, in breadth-first order, start first.
  [[nodiscard]] std::vector<int> BreadthFirst(int start, int depth) const;
  /// `count` points, each on a node drawn uniformly from `nodes`, uniformly inside its square.
  [[nodiscard]] std::vector<Vector3> RandomPoints(std::span<const int> nodes, int count, Random& random) const;

  /// True when a path between the two nodes exists for the mask (constant time after the first call
  /// per mask and graph version).
  [[nodiscard]] bool Connected(int from, int to, std::uint32_t tagMask) const;
  /// A* from the node nearest `from` to the node nearest `to` (both passable for the mask). An
  /// unreachable target is answered at once: Failed, or with `partial`, a path to the reachable node
  /// nearest to the target.
  [[nodiscard]] PathResult FindPath(Vector3 from, Vector3 to, std::uint32_t tagMask = kAllTags,
                                    bool partial = true) const;
  [[nodiscard]] PathResult FindPath(int fromNode, int toNode, std::uint32_t tagMask = kAllTags,
                                    bool partial = true) const;

  /// Applies an update to the nodes whose centres lie inside its box; obstacle tests ask `physics`
  /// (none: walkability as baked).
  void Apply(const GraphUpdate& update, const PhysicsSystem* physics);

 private:
  struct Search;
  struct LabelCache;
  [[nodiscard]] const LabelCache& Labels(std::uint32_t tagMask) const;
  [[nodiscard]] int NearestWithLabel(int target, std::int32_t label, std::uint32_t tagMask) const;
  void AStar(int start, int goal, std::uint32_t tagMask, PathResult& out) const;

  GridGraphDef def_;
  std::vector<std::uint8_t> walkable_;
  std::vector<std::uint8_t> baked_;
  std::vector<std::uint8_t> tag_;
  std::uint64_t version_ = 1;
  std::unique_ptr<Search> search_;
};

}  // namespace engine
