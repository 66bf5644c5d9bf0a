// A level-content record naming one airport by its code.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// `Name` is the airport's code ("XX"), as `AirportDataRecorder._airportMap` lists it.
struct AirportData {
  std::string Name;

  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "Name", Name); }
};

}  // namespace airport
