// Walkable regions of a level, stored as their numbers.
#pragma once

#include <cstdint>

namespace airport {

enum class RegionTag : std::int32_t {
  BaseGround = 0,
  UpgradeZone = 1,
  Unlockable1 = 2,
  Unlockable2 = 3,
  ManagerUnwalkable = 4,
};

}  // namespace airport
