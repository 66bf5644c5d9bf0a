// Saved state of one VIP shuttle building: its quota and the passengers it still waits for.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record; a shuttle saves by removing its old record and adding the new one.
struct ShuttleData {
  std::string ID;  ///< the building's id
  std::int32_t quota = 0;
  std::int32_t remainingNumberOfPassengers = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ID", ID);
    engine::Field(v, "quota", quota);
    engine::Field(v, "remainingNumberOfPassengers", remainingNumberOfPassengers);
  }
  friend bool operator==(const ShuttleData&, const ShuttleData&) = default;
};

}  // namespace airport
