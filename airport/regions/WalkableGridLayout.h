// The floor plan of a level's walkable grid: rectangles of walkable, tagged nodes painted on the grid.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace airport {

/// One rectangle of the floor plan, in world x-z metres (both corners included).
struct WalkableArea {
  engine::Vector2 _min{};
  engine::Vector2 _max{};
  /// The region tag of its nodes (RegionTag numbering).
  std::int32_t _tag = 0;
  /// False: the rectangle blocks its nodes (walls, aprons).
  bool _walkable = true;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_min", _min);
    engine::Field(v, "_max", _max);
    engine::Field(v, "_tag", _tag);
    engine::Field(v, "_walkable", _walkable);
  }
};

/// On the object of the level's NavGrid. When created it bakes the rectangles into the grid as
/// walkability and tags, in order (a later rectangle wins); nodes outside every rectangle are
/// unwalkable. A rectangle with a tag outside 0..31 or reaching no node is logged and skipped.
class WalkableGridLayout final : public engine::Component {
  ENGINE_COMPONENT(WalkableGridLayout, "WalkableGridLayout")

 public:
  /// Paints the rectangles on the sibling grid (done once when created).
  void Apply();
  [[nodiscard]] bool Applied() const { return applied_; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override { Apply(); }

  std::vector<WalkableArea> _areas;

 private:
  bool applied_ = false;
};

}  // namespace airport
