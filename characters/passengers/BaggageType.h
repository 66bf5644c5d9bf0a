// The baggage a passenger is drawn to carry.
#pragma once

#include <cstdint>

namespace airport {

enum class BaggageType : std::int32_t { Bag = 0, Briefcase = 1, Suitcase = 2 };

}  // namespace airport
