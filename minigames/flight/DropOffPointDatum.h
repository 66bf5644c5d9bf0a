// One drop-off point's record in the level content: priority, distance key and label.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

struct DropOffPointDatum {
  int Priority = 10;
  /// The distance key, computed when the point is initialised.
  float Distance = 0.0f;
  std::string Name;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Priority", Priority);
    engine::Field(v, "Distance", Distance);
    engine::Field(v, "Name", Name);
  }
};

}  // namespace airport
