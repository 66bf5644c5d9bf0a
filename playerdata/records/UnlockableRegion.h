// One walkable region of the level and whether passengers may walk there.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "playerdata/records/RegionTag.h"

namespace airport {

/// A value record.
struct UnlockableRegion {
  ::airport::RegionTag RegionTag = ::airport::RegionTag::BaseGround;  ///< stored as its number
  bool Traversible = false;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "RegionTag", RegionTag);
    engine::Field(v, "Traversible", Traversible);
  }
  friend bool operator==(const UnlockableRegion&, const UnlockableRegion&) = default;
};

}  // namespace airport
