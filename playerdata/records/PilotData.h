// The pilots of one airport: capacity and the pilots free to fly.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record; changed by removing the old record and adding the new one.
struct PilotData {
  std::int32_t PilotCount = 0;  ///< the capacity
  std::int32_t FreePilotCount = 0;
  std::string AirportID;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "PilotCount", PilotCount);
    engine::Field(v, "FreePilotCount", FreePilotCount);
    engine::Field(v, "AirportID", AirportID);
  }
  friend bool operator==(const PilotData&, const PilotData&) = default;
};

}  // namespace airport
