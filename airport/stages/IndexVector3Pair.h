// One slot of a place as handed to a passenger: its number, the point to walk to, the stand it belongs to.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace airport {

/// Made anew for every query; `targetTransform` is none for a queue point.
struct IndexVector3Pair {
  int index = 0;
  engine::Vector3 vectorDatum{};
  engine::Transform* targetTransform = nullptr;  ///< the stand's transform; lives as long as the level

  IndexVector3Pair() = default;
  IndexVector3Pair(int i, engine::Vector3 point, engine::Transform* target)
      : index(i), vectorDatum(point), targetTransform(target) {}
};

}  // namespace airport
