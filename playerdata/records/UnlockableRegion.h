// One walkable region of the level and whether passengers may walk there.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

/// A value record.
struct UnlockableRegion {
  ::airport::RegionTag RegionTag = ::airport::RegionTag::BaseGround;  ///< stored as its number
  bool Traversible = false;

  /// The region's bit in the walkable-region mask: 1 << tag when traversable, else 0.
  [[nodiscard]] std::int32_t GetMask() const { return (Traversible ? 1 : 0) << static_cast<std::int32_t>(RegionTag); }
  [[nodiscard]] bool traversibleBitMask() const { return Traversible; }

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "RegionTag", RegionTag);
    engine::Field(v, "Traversible", Traversible);
  }
  friend bool operator==(const UnlockableRegion&, const UnlockableRegion&) = default;
};

}  // namespace airport
