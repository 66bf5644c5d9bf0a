// How the chosen drop-off points are ordered for the visit.
#pragma once

namespace airport {

enum class OrderType : int { Priority = 0, Distance = 1 };

}  // namespace airport
