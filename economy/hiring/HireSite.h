// What hiring asks of the places staff are hired into outside the pipeline's stages: restaurants
// and stores.
#pragma once

#include <vector>

#include "playerdata/records/EmployeeType.h"

namespace airport {

class BuildingControllerBase;
class EmployeeController;

/// Implemented for a restaurant manager and (through StoreHireSite) a store manager.
class HireSite {
 public:
  virtual ~HireSite() = default;
  /// The opened buildings of this site that need `role` and have no member of staff yet, first
  /// choice first; empty for a role the site does not take.
  [[nodiscard]] virtual std::vector<BuildingControllerBase*> CanHireEmployeeBuildings(EmployeeType role) = 0;
  /// Starts a member of staff hired (or re-created) here: by default the restaurant form for a
  /// restaurant manager, the stage form otherwise.
  virtual void InitializeEmployee(EmployeeController& employee, EmployeeType role);

 protected:
  HireSite() = default;
  HireSite(const HireSite&) = default;
  HireSite& operator=(const HireSite&) = default;
};

}  // namespace airport
