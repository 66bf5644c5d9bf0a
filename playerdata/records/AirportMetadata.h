// Building counts of one stage of one airport.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// A value record; updated by removing the airport's record and adding the new one.
struct AirportMetadata {
  std::string airportId;
  std::string stageId;
  std::int32_t numberOfTotalBuilding = 0;
  std::int32_t numberOfOpenedBuilding = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "airportId", airportId);
    engine::Field(v, "stageId", stageId);
    engine::Field(v, "numberOfTotalBuilding", numberOfTotalBuilding);
    engine::Field(v, "numberOfOpenedBuilding", numberOfOpenedBuilding);
  }
  friend bool operator==(const AirportMetadata&, const AirportMetadata&) = default;
};

}  // namespace airport
