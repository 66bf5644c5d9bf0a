// The optional features an airport level may have.
#pragma once

#include <cstdint>

namespace airport {

enum class EnvironmentMechanics : std::int32_t { Catering = 0, Vip = 1, Store = 2 };

}  // namespace airport
