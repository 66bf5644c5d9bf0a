// What a pile holds or a piece is; the store goods and the kinds of store.
#pragma once

#include <cstdint>

namespace airport {

enum class CollectibleType : std::int32_t {
  Ticket = 0,
  Baggage = 1,
  Hamburger = 2,
  Coffee = 3,
  InventoryHamburger = 4,
  InventoryCoffee = 5,
  StoreItem = 6,
};

/// HangTshirt is the hanger model of a T-shirt on a shelf, never a kind of goods of its own.
enum class StoreItemType : std::int32_t {
  AlcoholBottle = 0,
  Chocolate = 1,
  PerfumeBottle = 2,
  Tshirt = 3,
  Pants = 4,
  Shoes = 5,
  HangTshirt = 6,
};

/// A store's kind as managers, piles, stacks and exits know it.
enum class StoreType : std::int32_t { Cloth = 0, FreeShop = 1 };

}  // namespace airport
