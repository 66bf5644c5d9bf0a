// Whether the next airport has been reached from one airport.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record.
struct NextAirportAchievedData {
  std::string AirportID;
  bool IsTrue = false;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "AirportID", AirportID);
    engine::Field(v, "IsTrue", IsTrue);
  }
  friend bool operator==(const NextAirportAchievedData&, const NextAirportAchievedData&) = default;
};

}  // namespace airport
