// What the level rules share: how a problem line writes a number and a floor point, where an object
// sits in the hierarchy, and whether a staff member can walk between two points.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/nav/GridGraph.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

constexpr std::uint32_t RegionBit(RegionTag tag) { return 1u << static_cast<int>(tag); }
/// Where hired staff walk: everything but the blocked tags (mask 31).
constexpr std::uint32_t kStaffRegionMask = RegionBit(RegionTag::BaseGround) | RegionBit(RegionTag::UpgradeZone) |
                                           RegionBit(RegionTag::Unlockable1) | RegionBit(RegionTag::Unlockable2) |
                                           RegionBit(RegionTag::ManagerUnwalkable);

/// `v` without trailing zeros: 2.5 -> "2.5", 3 -> "3".
inline std::string PointNumber(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

/// A point on the floor as "(x, z)".
inline std::string PointAt(engine::Vector3 p) { return "(" + PointNumber(p.x) + ", " + PointNumber(p.z) + ")"; }

/// `go` is `ancestor` itself or stands anywhere below it.
inline bool IsBelow(const engine::GameObject& go, const engine::GameObject& ancestor) {
  for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
    if (&t->GetGameObject() == &ancestor) return true;
  return false;
}

/// Active when the level is loaded: the object and every parent set active (a template's objects
/// all count as active in the hierarchy, so their own flags are read).
inline bool ActiveAtLoad(const engine::GameObject& go) {
  for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
    if (!t->GetGameObject().ActiveSelf()) return false;
  return true;
}

/// The graph's node holding `p` when it is walkable with `mask`; otherwise one "points lie on
/// walkable nodes" problem on `owner` naming `what`, and GridGraph::kNone.
int WalkableNode(engine::ContentCheck& check, const engine::GridGraph& graph, const engine::GameObject& owner,
                 engine::Vector3 p, const std::string& what, std::uint32_t mask);

/// One way a staff member must be able to walk, and how a missing way is reported.
struct StaffWay {
  engine::Vector3 from{};
  std::string fromWhat;  ///< names the start in the problem line, e.g. "the spawn point"
  engine::Vector3 to{};
  std::string toWhat;
  std::uint32_t mask = 0;
  const char* maskText = "";  ///< the mask as the problem line writes it, e.g. "31"
  const char* rule = "";
  /// Named when the start is off the walkable nodes; null: the owner.
  const engine::GameObject* fromOwner = nullptr;
};

/// Both ends on walkable nodes (else the node problem) and connected with the way's mask, else one
/// problem of the way's rule on `owner`.
void CheckStaffWay(engine::ContentCheck& check, const engine::GridGraph& graph, const engine::GameObject& owner,
                   const StaffWay& way);

}  // namespace airport
