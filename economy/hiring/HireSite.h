// What hiring asks of the places staff are hired into outside the pipeline's stages: restaurants,
// stores and the VIP shuttle stops.
#pragma once

#include <vector>

#include "playerdata/records/EmployeeType.h"

namespace airport {

class BuildingControllerBase;
class EmployeeController;

/// Implemented by a restaurant manager, a store manager and the shuttle manager.
class HireSite {
 public:
  virtual ~HireSite() = default;
  /// The opened buildings of this site that need `role` and have no member of staff yet, first
  /// choice first; empty for a role the site does not take.
  [[nodiscard]] virtual std::vector<BuildingControllerBase*> CanHireEmployeeBuildings(EmployeeType role) = 0;
  /// Starts a member of staff hired (or re-created) here; by default the stage form.
  virtual void InitializeEmployee(EmployeeController& employee, EmployeeType role);
  /// True for the shuttle manager: shuttle drivers are hired only into its buildings.
  [[nodiscard]] virtual bool IsShuttleSite() const { return false; }

 protected:
  HireSite() = default;
  HireSite(const HireSite&) = default;
  HireSite& operator=(const HireSite&) = default;
};

}  // namespace airport
