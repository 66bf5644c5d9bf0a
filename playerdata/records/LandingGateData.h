// Saved state of one landing gate: its boarding quota and the passengers still to board.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record; a gate saves by removing its old record and adding the new one.
struct LandingGateData {
  std::string ID;  ///< the gate building's id
  std::int32_t quota = 0;
  std::int32_t currentNumberOfPassenger = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ID", ID);
    engine::Field(v, "quota", quota);
    engine::Field(v, "currentNumberOfPassenger", currentNumberOfPassenger);
  }
  friend bool operator==(const LandingGateData&, const LandingGateData&) = default;
};

}  // namespace airport
