// One hired staff member of one airport.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

/// A value record.
struct NewEmployeeData {
  EmployeeType employeePlacement = EmployeeType::CheckInEmployee;  ///< stored as its number
  std::string airportID;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "employeePlacement", employeePlacement);
    engine::Field(v, "airportID", airportID);
  }
  friend bool operator==(const NewEmployeeData&, const NewEmployeeData&) = default;
};

}  // namespace airport
