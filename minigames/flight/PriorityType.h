// The priority classes of drop-off points.
#pragma once

namespace airport {

enum class PriorityType : int { Low = 0, Medium = 10, High = 20 };

}  // namespace airport
