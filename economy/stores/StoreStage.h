// Where a store customer is: its status inside the store and the station it is at or has just left.
#pragma once

#include <cstdint>

namespace airport {

enum class StoreProcessStatus : std::int32_t { None = 0, InStandingArea = 1, Outside = 2, InQueue = 3, InProcess = 4 };

/// StoreBuilding is never reached by a customer.
enum class StoreStage : std::int32_t { None = 0, Shelf = 1, CashDesk = 2, StoreBuilding = 3 };

}  // namespace airport
