// The kinds of restaurant and the icons of a customer's order bubble.
#pragma once

#include <cstdint>

namespace airport {

enum class RestaurantType : std::int32_t { None = 0, Burger = 1, Coffee = 2 };
enum class RestaurantBubbleType : std::int32_t { Burger = 0, Coffee = 1, Donut = 2 };

}  // namespace airport
