// The kinds of restaurant, the icons of a customer's order bubble, and where a customer stands.
#pragma once

#include <cstdint>

namespace airport {

enum class RestaurantType : std::int32_t { None = 0, Burger = 1, Coffee = 2 };
enum class RestaurantBubbleType : std::int32_t { Burger = 0, Coffee = 1, Donut = 2 };
/// The station a restaurant customer last reached.
enum class RestaurantStage : std::int32_t { None = 0, Kitchen = 1, CashDesk = 2, Table = 3, RestaurantBuilding = 4 };
/// Where a restaurant or vending customer is (InTable is never set).
enum class RestaurantProcessStatus : std::int32_t {
  None = 0,
  InStandingArea = 1,
  Outside = 2,
  InQueue = 3,
  InProcess = 4,
  InTable = 5
};
/// The goods of kitchens, box stocks and vending slots.
enum class ProductType : std::int32_t { Burger = 0, Coffee = 1, Coke = 2, Donut = 3, None = 4 };

}  // namespace airport
