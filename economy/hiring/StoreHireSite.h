// A store as a place to hire into: the building its own store kind offers for a role.
#pragma once

#include <vector>

#include "characters/staff/EmployeeController.h"
#include "economy/hiring/HireSite.h"
#include "economy/stores/StoreManager.h"

namespace airport {

class StoreHireSite final : public HireSite {
 public:
  explicit StoreHireSite(StoreManager& store) : store_(store) {}
  [[nodiscard]] std::vector<BuildingControllerBase*> CanHireEmployeeBuildings(EmployeeType role) override {
    BuildingControllerBase* building = store_.CanHireEmployeeBuildings(store_.GetStoreType(), role);
    if (building == nullptr) return {};
    return {building};
  }
  /// Store staff keep their store.
  void InitializeEmployee(EmployeeController& employee, EmployeeType role) override {
    employee.Initialize(role, &store_);
  }

 private:
  StoreManager& store_;
};

}  // namespace airport
