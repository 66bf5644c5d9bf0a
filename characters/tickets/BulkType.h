// Which shelf a store goods pile is.
#pragma once

#include <cstdint>

namespace airport {

enum class BulkType : std::int32_t { WarehouseShelf = 0, CustomerShelf = 1 };

}  // namespace airport
