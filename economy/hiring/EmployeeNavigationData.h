// The spawn point of new staff of one role.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

/// A plain record set in the level content: new staff of `employeeType` appear at the position of
/// `spawnTransform`.
struct EmployeeNavigationData {
  EmployeeType employeeType = EmployeeType::None;
  engine::Handle<engine::GameObject> spawnTransform;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "employeeType", employeeType);
    engine::Field(v, "spawnTransform", spawnTransform);
  }
};

}  // namespace airport
