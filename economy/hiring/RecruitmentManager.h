// The hire price of the next member of staff of a stage role, pilots, restaurants and stores.
#pragma once

#include <cstdint>

#include "characters/tickets/CollectibleType.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "playerdata/records/EmployeeType.h"

namespace airport {

/// In the main scene. With n staff of the kind owned (pilots: the airport's pilot capacity),
/// B = `GameConfig.EmployeeBaseHireCost` and the kind's multiplier M and modifier K: r = B and
/// d = B x (M + 1); n times r = (r + d) x K, then d = d + B; the price is r. The tunables are held
/// to sane ranges (B 0..1,000,000, M 0..1000, K 0..100) and the price saturates at the integer
/// range, so no server value and no count makes it overflow or go below 0.
class RecruitmentManager final : public SingletonBehaviour<RecruitmentManager> {
  ENGINE_COMPONENT(RecruitmentManager, "RecruitmentManager")

 public:
  RecruitmentManager() = default;
  RecruitmentManager(const RecruitmentManager& other)
      : SingletonBehaviour(other), employeeBasePrice(other.employeeBasePrice) {}

  /// Stage roles and pilots by their own tunables; any other role M 7, K 1.
  [[nodiscard]] static std::int32_t CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee,
                                                          EmployeeType employeeType);
  [[nodiscard]] static std::int32_t CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee,
                                                          RestaurantType restaurantType);
  [[nodiscard]] static std::int32_t CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee, StoreType storeType);
  /// The formula with its inputs given (unheld).
  [[nodiscard]] static std::int32_t HirePrice(std::int32_t numberOfOwnedEmployee, std::int64_t base,
                                              std::int64_t multiplier, std::int64_t modifier);
  /// The ticket balance covers the price.
  [[nodiscard]] static bool CheckBudgetForEmployee(std::int32_t employeeCost);

  void VisitFields(engine::FieldVisitor& v) override;

  /// Level content; the formula does not read it.
  std::int32_t employeeBasePrice = 50;

 protected:
  void OnAwake() override {}
};

}  // namespace airport
