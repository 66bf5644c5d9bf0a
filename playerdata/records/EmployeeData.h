// One hired staff member in the layout from before airports.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

/// A value record of the legacy list "HiredEmployeeData".
struct EmployeeData {
  EmployeeType employeePlacement = EmployeeType::CheckInEmployee;  ///< stored as its number

  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "employeePlacement", employeePlacement); }
  friend bool operator==(const EmployeeData&, const EmployeeData&) = default;
};

}  // namespace airport
