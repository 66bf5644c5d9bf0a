// The passenger stages in pipeline order.
#pragma once

#include <cstdint>

namespace airport {

enum class StageType : std::int32_t { CheckIn = 0, Security = 1, LandingGate = 2, None = 3 };

}  // namespace airport
