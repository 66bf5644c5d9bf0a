// A building's payment state in the layout from before airports.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record of the legacy list "Buildings".
struct BuildingData {
  std::string ID;                 ///< the building's id
  std::int32_t RemainedCost = 0;  ///< tickets still to pay

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ID", ID);
    engine::Field(v, "RemainedCost", RemainedCost);
  }
  friend bool operator==(const BuildingData&, const BuildingData&) = default;
};

}  // namespace airport
