/*
 * Prices the next hire with a recurrence whose step grows with each member already owned. The
 * three overloads pick a multiplier and modifier by role, restaurant or store kind and pass them,
 * with the shared base, to HirePrice, which does the arithmetic. The tunables are read again on
 * each call, so nothing is cached here, and counting the owned staff is left to the caller.
 */
#include "economy/hiring/RecruitmentManager.h"

#include <algorithm>
#include <limits>

#include "characters/tickets/AutoSaveManager.h"
#include "economy/records/RemoteTunables.h"
#include "playerdata/GameConfig.h"

namespace airport {
namespace {

// Held as 64 bits so that sums and products are formed in full before they are cut to the 32-bit
// price range.
constexpr std::int64_t kMaxPrice = std::numeric_limits<std::int32_t>::max();

std::int64_t Base() { return RemoteTunables::SaneInt(GameConfig::EmployeeBaseHireCost(), 0, 1'000'000); }
std::int64_t Multiplier(const RemoteInt& m) { return RemoteTunables::SaneInt(m, 0, 1000); }
std::int64_t Modifier(const RemoteInt& k) { return RemoteTunables::SaneInt(k, 0, 100); }

}  // namespace

// With base 50, multiplier 7 and modifier 1, the step d starts at 400: 0 owned gives 50, 1 gives
// 450, 2 gives 900 (d was 450) and 3 gives 1400 (d was 500). A negative count runs no step and
// returns the base.
std::int32_t RecruitmentManager::HirePrice(std::int32_t numberOfOwnedEmployee, std::int64_t base,
                                           std::int64_t multiplier, std::int64_t modifier) {
  // Every term is held to [0, kMaxPrice] before a product, so no product leaves 64 bits; once the
  // price saturates (or a modifier of 0 holds it at 0) further steps change nothing.
  base = std::clamp<std::int64_t>(base, 0, kMaxPrice);
  // A base of 0 would stay 0 through every step without ever saturating, so the loop is skipped.
  if (base == 0) return 0;
  // One below the maximum, because the next product uses multiplier + 1, which must itself stay
  // within kMaxPrice.
  multiplier = std::clamp<std::int64_t>(multiplier, 0, kMaxPrice - 1);
  modifier = std::clamp<std::int64_t>(modifier, 0, kMaxPrice);
  std::int64_t r = base;
  std::int64_t d = std::min(base * (multiplier + 1), kMaxPrice);
  for (std::int32_t i = 0; i < numberOfOwnedEmployee; ++i) {
    r = std::min(std::min(r + d, kMaxPrice) * modifier, kMaxPrice);
    d = std::min(d + base, kMaxPrice);
    if (modifier == 0 || r == kMaxPrice) break;
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t RecruitmentManager::CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee, EmployeeType employeeType) {
  switch (employeeType) {
    case EmployeeType::CheckInEmployee:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::CheckinHireMultiplier()),
                       Modifier(GameConfig::CheckinHireModifier()));
    case EmployeeType::SecurityEmployee:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::SecurityHireMultiplier()),
                       Modifier(GameConfig::SecurityHireModifier()));
    case EmployeeType::LandingGateEmployee:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::GateHireMultiplier()),
                       Modifier(GameConfig::GateHireModifier()));
    case EmployeeType::Pilot:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::PilotHireMultiplier()),
                       Modifier(GameConfig::PilotHireModifier()));
    // Restaurant and store roles land here when priced by role instead of by restaurant or store
    // kind. With a modifier of 1 the price simply adds up the growing steps.
    default: return HirePrice(numberOfOwnedEmployee, Base(), 7, 1);
  }
}

std::int32_t RecruitmentManager::CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee,
                                                       RestaurantType restaurantType) {
  switch (restaurantType) {
    case RestaurantType::Burger:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::BurgerHireMultiplier()),
                       Modifier(GameConfig::BurgerHireModifier()));
    case RestaurantType::Coffee:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::CoffeeHireMultiplier()),
                       Modifier(GameConfig::CoffeeHireModifier()));
    case RestaurantType::None: break;
  }
  return HirePrice(numberOfOwnedEmployee, Base(), 7, 1);
}

std::int32_t RecruitmentManager::CalculateEmployeeCost(std::int32_t numberOfOwnedEmployee, StoreType storeType) {
  switch (storeType) {
    case StoreType::FreeShop:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::FreeShopHireMultiplier()),
                       Modifier(GameConfig::FreeShopHireModifier()));
    case StoreType::Cloth:
      return HirePrice(numberOfOwnedEmployee, Base(), Multiplier(GameConfig::ClothingStoreHireMultiplier()),
                       Modifier(GameConfig::ClothingStoreHireModifier()));
  }
  return HirePrice(numberOfOwnedEmployee, Base(), 7, 1);
}

// Compares and takes nothing; a balance equal to the price is enough.
bool RecruitmentManager::CheckBudgetForEmployee(std::int32_t employeeCost) {
  return AutoSaveManager::CollectedTicketAmount() >= employeeCost;
}

void RecruitmentManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "employeeBasePrice", employeeBasePrice);
}

}  // namespace airport
