// Staff roles, stored as their numbers in the hired-staff records.
#pragma once

#include <cstdint>

namespace airport {

enum class EmployeeType : std::int32_t {
  CheckInEmployee = 0,
  SecurityEmployee = 1,
  LandingGateEmployee = 2,
  Pilot = 3,
  None = 4,
  BurgerKitchenEmployee = 5,
  BurgerCashDeskEmployee = 6,
  BurgerCleanerEmployee = 7,
  CoffeeKitchenEmployee = 8,
  CoffeeCashDeskEmployee = 9,
  CoffeeCleanerEmployee = 10,
  FreeShopCashDeskEmployee = 11,
  FreeShopShelfEmployee = 12,
  ClothingStoreCashDeskEmployee = 13,
  ClothingStoreShelfEmployee = 14,
  ShuttleDriverEmployee = 15,
};

}  // namespace airport
